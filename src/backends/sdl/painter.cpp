// SPDX-License-Identifier: MIT
#include "backends/sdl/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include "backends/sprite_layout.h"

namespace skyshot {
namespace {

// Draws a game picture, and overlays on top, through an SDL renderer. load() opens the fonts and
// reads the SVG files into memory; paint() fits the room into the output, resizes the faces when
// the scale changed and draws background and commands in order. The overlay and text calls then
// work with the letterbox and font sizes that the last paint() left. Sprites and texts become
// textures on first use, kept in two bounded caches. A pointer from a cache holds only until a
// later insert or clear, so it is used at once.
constexpr size_t kMaxSprites = 400;   // rasterised sprite textures kept
constexpr size_t kMaxSpriteBytes = 256u << 20U;
constexpr size_t kMaxTexts = 256;  // rendered text textures kept
constexpr size_t kMaxTextBytes = 32u << 20U;

struct Texture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // no transparent pixel: drawn without blending
};

// True when every pixel of a 32-bit surface is fully opaque.
bool isOpaque(SDL_Surface* s) {
  // No alpha mask means no transparency. Alpha in a format other than 4 bytes a pixel is reported
  // as not opaque, which costs blending but draws the same.
  if (!s->format->Amask || s->format->BytesPerPixel != 4) return !s->format->Amask;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  const uint32_t amask = s->format->Amask;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & amask) != amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

size_t bytesOf(const Texture& t) {
  // Counts 4 bytes a pixel, an estimate of what the texture holds. The cast comes first so that
  // the product is computed in size_t.
  return static_cast<size_t>(t.w) * t.h * 4;
}

// Texts' textures by key, least recently used first out, bounded by count and bytes.
class TextureCache {
 public:
  TextureCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture* find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Moves the entry to the front without copying; list iterators survive a splice, so index_
    // needs no update.
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

  // The key must not be in the cache yet, which find() tells first: a second entry under one key
  // would leave the older one out of the index. The cache owns the texture from here on.
  const Texture* insert(const std::string& key, Texture texture) {
    order_.emplace_front(key, texture);
    index_[key] = order_.begin();
    bytes_ += bytesOf(texture);
    while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_)) evictOldest();
    return &order_.front().second;
  }

  void clear() {
    while (!order_.empty()) evictOldest();
  }

  size_t size() const { return order_.size(); }

 private:
  void evictOldest() {
    auto& [key, texture] = order_.back();
    bytes_ -= bytesOf(texture);
    SDL_DestroyTexture(texture.texture);
    // Before pop_back(), because key refers into the entry being removed.
    index_.erase(key);
    order_.pop_back();
  }

  using Entry = std::pair<std::string, Texture>;
  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

// Rasterised sprite files: for each file the sizes it was rasterised at, found
// by the file's index and a look through its few sizes (no key to build, no
// hash). Bounded by count and bytes; the least recently used goes first.
class RasterCache {
 public:
  RasterCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~RasterCache() { clear(); }
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  const Texture* find(size_t file, int w, int h) {
    // Also makes the file's slot, which insert() indexes without a check, so insert() must follow
    // a find() for the same file.
    if (file >= byFile_.size()) byFile_.resize(file + 1);
    for (Raster& r : byFile_[file]) {
      if (r.w == w && r.h == h) {
        r.used = ++tick_;
        return &r.texture;
      }
    }
    return nullptr;
  }

  const Texture* insert(size_t file, int w, int h, Texture texture) {
    // Evicts before adding, so the new texture cannot be the one dropped. One larger than
    // maxBytes_ is still kept, alone, once the rest are gone. The pointer returned goes stale when
    // this file's list of sizes grows or shrinks.
    while (size_ > 0 && (size_ + 1 > maxEntries_ || bytes_ + bytesOf(texture) > maxBytes_))
      evictOldest();
    byFile_[file].push_back(Raster{w, h, texture, ++tick_});
    ++size_;
    bytes_ += bytesOf(texture);
    return &byFile_[file].back().texture;
  }

  void clear() {
    for (auto& sizes : byFile_) {
      for (Raster& r : sizes) SDL_DestroyTexture(r.texture.texture);
      sizes.clear();
    }
    size_ = bytes_ = 0;
  }

  size_t size() const { return size_; }

 private:
  struct Raster {
    int w = 0, h = 0;  // the size asked for
    Texture texture;
    uint64_t used = 0;  // when it was last drawn
  };

  // Runs only when the cache is full, which a running game seldom is.
  void evictOldest() {
    std::vector<Raster>* oldestIn = nullptr;
    size_t oldestAt = 0;
    uint64_t oldest = UINT64_MAX;
    // find() and insert() stamp a rising tick, so the smallest value of used marks the texture
    // left unused the longest.
    for (auto& sizes : byFile_) {
      for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].used < oldest) {
          oldest = sizes[i].used;
          oldestIn = &sizes;
          oldestAt = i;
        }
      }
    }
    if (!oldestIn) return;
    Raster& r = (*oldestIn)[oldestAt];
    bytes_ -= bytesOf(r.texture);
    --size_;
    SDL_DestroyTexture(r.texture.texture);
    oldestIn->erase(oldestIn->begin() + static_cast<ptrdiff_t>(oldestAt));
  }

  size_t maxEntries_, maxBytes_;
  size_t size_ = 0, bytes_ = 0;
  uint64_t tick_ = 0;
  std::vector<std::vector<Raster>> byFile_;
};

struct Face {
  FontSpec spec;
  TTF_Font* font = nullptr;
  TTF_Font* outline = nullptr;  // the same face drawing only the outline, if it has one
  int px = 0;                   // the size it is open at now, in output pixels
  int outlinePx = 0;
};

constexpr SDL_Color kOutline{16, 20, 38, 255};  // the dark edge around outlined letters

struct SpriteFile {
  std::string path;
  std::string data;  // the SVG text, kept so that a resize needs no disk access
  bool broken = false;
};

uint8_t alphaByte(double alpha) {
  // Clamps first, as a value outside 0 to 1 would not fit the byte; 0.5 gives 127.5, rounded to
  // 128.
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

struct Painter::Impl {
  SDL_Renderer* renderer = nullptr;
  PainterAssets assets;
  std::vector<Face> faces;
  std::vector<SpriteFile> files;
  std::vector<std::vector<size_t>> frames;  // by SpriteId: the entry's files, one a frame
  RasterCache sprites{kMaxSprites, kMaxSpriteBytes};
  TextureCache texts{kMaxTexts, kMaxTextBytes};
  Letterbox box;
  double fontScale = 0;  // the room scale the faces are sized for
  std::set<std::string, std::less<>> warned;
  std::string key;  // scratch for cache keys

  // Textures go while the renderer still exists, so the Painter must be destroyed before its
  // renderer; fonts are closed before TTF_Quit() shuts the library down.
  ~Impl() {
    sprites.clear();
    texts.clear();
    for (Face& f : faces) {
      if (f.font) TTF_CloseFont(f.font);
      if (f.outline) TTF_CloseFont(f.outline);
    }
    faces.clear();
    TTF_Quit();
  }

  void warnOnce(const std::string& what) {
    if (warned.insert(what).second) std::fprintf(stderr, "skyshot: %s\n", what.c_str());
  }

  Face* face(std::string_view name) {
    for (Face& f : faces)
      if (f.spec.name == name) return &f;
    return nullptr;
  }

  void resizeFor(double scale) {
    if (scale == fontScale) return;
    fontScale = scale;
    // The cache key holds the letter size but not the outline width, which can change while the
    // letters round to the same size, so old texts must go.
    texts.clear();
    sprites.clear();  // the window changed size: sprites are made anew at the new one
    for (Face& f : faces) {
      // Size 20 at scale 1.5 gives 30; the floor of 1 keeps a tiny window from asking for size 0.
      // px changes only if SDL_ttf accepted the size, so the outline below follows the size the
      // letters really have.
      const int px = std::max(1, static_cast<int>(std::lround(f.spec.size * scale)));
      if (px != f.px && TTF_SetFontSize(f.font, px) == 0) f.px = px;
      if (f.outline) {
        TTF_SetFontSize(f.outline, f.px);
        f.outlinePx = std::max(1, static_cast<int>(std::lround(f.spec.outline * scale)));
        TTF_SetFontOutline(f.outline, f.outlinePx);
      }
    }
  }

  // The texture of `text`: its letters in white (tinted when drawn), or with
  // `outline` only their dark edge. Null for empty text.
  const Texture* textTexture(Face& f, std::string_view text, bool outline = false) {
    if (text.empty() || (outline && !f.outline)) return nullptr;
    // The separator after the name tells outline and letters apart, so both textures of one text
    // can be cached.
    key.assign(f.spec.name).push_back(outline ? '\x1e' : '\x1f');
    key.append(std::to_string(f.px)).push_back('\x1f');
    key.append(text);
    if (const Texture* t = texts.find(key)) return t;
    // SDL_ttf wants a null-terminated string, which a string_view does not promise.
    const std::string copy(text);
    SDL_Surface* surface =
        outline ? TTF_RenderUTF8_Blended(f.outline, copy.c_str(), kOutline)
                : TTF_RenderUTF8_Blended(f.font, copy.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
      warnOnce("cannot render text in font '" + f.spec.name + "': " + TTF_GetError());
      return nullptr;
    }
    Texture t{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return texts.insert(key, t);
  }

  void drawText(Face& f, std::string_view text, double x, double y, Rgb color, double alpha) {
    // The outline is drawn before the letters are fetched, since that insert may evict it. Its
    // picture is larger by outlinePx on each side, hence the shift up and left: at x 100 with
    // outline 2 it starts at 98.
    if (const Texture* o = textTexture(f, text, true)) {
      SDL_SetTextureAlphaMod(o->texture, alphaByte(alpha));
      const SDL_Rect dst{static_cast<int>(std::lround(x)) - f.outlinePx,
                         static_cast<int>(std::lround(y)) - f.outlinePx, o->w, o->h};
      SDL_RenderCopy(renderer, o->texture, nullptr, &dst);
    }
    const Texture* t = textTexture(f, text);
    if (!t) return;
    // Set again for each draw, because one cached white texture serves texts in different colours
    // and alphas.
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, alphaByte(alpha));
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w,
                       t->h};
    SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
  }

  const Texture* spriteTexture(size_t file, int w, int h) {
    if (const Texture* t = sprites.find(file, w, h)) return t;
    SpriteFile& f = files[file];
    // A file that failed once is not tried again; callers draw a placeholder for it.
    if (f.broken) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    // IMG_LoadSizedSVG_RW() does not close the stream, so it is closed here on success and failure
    // alike.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
      f.broken = true;
      warnOnce("cannot draw sprite file '" + f.path + "': " + IMG_GetError());
      return nullptr;
    }
    Texture t{SDL_CreateTextureFromSurface(renderer, surface), surface->w, surface->h,
              isOpaque(surface)};
    SDL_FreeSurface(surface);
    if (!t.texture) return nullptr;
    // Opaque art (the room backgrounds) is copied, not blended: much cheaper
    // on the software renderer.
    SDL_SetTextureBlendMode(t.texture, t.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    // Stored under the size asked for, not the size of the surface, because find() looks by the
    // former.
    return sprites.insert(file, w, h, t);
  }

  static SDL_FRect toSdl(const OutputRect& r) {
    return SDL_FRect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                     static_cast<float>(r.h)};
  }

  // The frames of entry `id`; null when the manifest has no art for it.
  const std::vector<size_t>* framesOf(SpriteId id) const {
    // Ids past the table and entries without files both count as no art, so a list that is
    // returned has a front() and a size to divide by.
    if (id >= frames.size() || frames[id].empty()) return nullptr;
    return &frames[id];
  }

  // What a placeholder says: the entry's name, or its number when the manifest
  // does not have it.
  std::string labelOf(SpriteId id) const {
    const std::string_view name = assets.manifest.name(id);
    return name.empty() ? "#" + std::to_string(id) : std::string(name);
  }

  void fill(const SDL_FRect& r, Rgb c, uint8_t a) {
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, a);
    SDL_RenderFillRectF(renderer, &r);
  }

  // A sprite without art: a translucent box with an outline and its name.
  void drawPlaceholder(std::string_view name, const SDL_FRect& r) {
    fill(r, kMissing, 90);
    SDL_SetRenderDrawColor(renderer, kMissing.r, kMissing.g, kMissing.b, 255);
    SDL_RenderDrawRectF(renderer, &r);
    if (Face* label = face(kLabelFont)) {
      if (const Texture* t = textTexture(*label, name)) {
        drawText(*label, name, r.x + (r.w - static_cast<float>(t->w)) / 2,
                 r.y + (r.h - static_cast<float>(t->h)) / 2, kWhite, 1);
      }
    }
  }

  void drawBackground(SpriteId id) {
    const SpritePlacement place = placeBackground(box);
    const SDL_FRect room = toSdl(place.dst);
    const std::vector<size_t>* list = framesOf(id);
    const Texture* t = list ? spriteTexture(list->front(), place.rasterW, place.rasterH) : nullptr;
    if (!t || !t->opaque) fill(room, kSky, 255);  // sky behind what the art leaves open
    if (!t) {
      // With kNoSprite the sky alone is the background; any other id without a texture gets a box
      // on top of it.
      if (id != kNoSprite) drawPlaceholder(labelOf(id), room);
      return;
    }
    // Resets the tint, as drawSprite() may have coloured this same cached texture.
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_RenderCopyF(renderer, t->texture, nullptr, &room);
  }

  void drawSprite(const DrawCmd& cmd) {
    if (cmd.scale == 0) return;
    const std::vector<size_t>* list = framesOf(cmd.sprite);
    if (!list) {
      const std::string label = labelOf(cmd.sprite);
      warnOnce("no sprite for '" + label + "': drawn as a box");
      drawPlaceholder(label, toSdl(missingBox(box, cmd.x, cmd.y, cmd.scale)));
      return;
    }
    const auto n = static_cast<int>(list->size());
    // Wraps the frame number both ways: with 4 frames, 6 gives 2 and -1 gives (-1 + 4) % 4 = 3. A
    // bare % would keep the -1 and index outside the list.
    const auto frame = static_cast<size_t>(((cmd.subimage % n) + n) % n);
    const SpritePlacement place =
        placeSprite(box, *assets.manifest.at(cmd.sprite), cmd.x, cmd.y, cmd.scale);
    const SDL_FRect dst = toSdl(place.dst);
    const Texture* t = spriteTexture((*list)[frame], place.rasterW, place.rasterH);
    if (!t) {
      drawPlaceholder(labelOf(cmd.sprite), dst);
      return;
    }
    SDL_SetTextureColorMod(t->texture, cmd.color.r, cmd.color.g, cmd.color.b);
    if (place.flip) {
      const auto flip = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
      SDL_RenderCopyExF(renderer, t->texture, nullptr, &dst, 0, nullptr, flip);
    } else {
      SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
    }
  }

  void drawTextCmd(const DrawCmd& cmd, const DrawList& picture) {
    Face* f = face(cmd.font(picture));
    if (!f) {
      warnOnce("no font '" + std::string(cmd.font(picture)) + "': drawn in the label font");
      f = face(kLabelFont);
      if (!f) return;
    }
    // Commands are in room units: with left 100 and scale 2, x 30 lands at 160.
    drawText(*f, cmd.text(picture), box.left + cmd.x * box.scale, box.top + cmd.y * box.scale, cmd.color,
             cmd.alpha(picture));
  }
};

Painter::Painter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  TTF_Init();  // counted: the matching TTF_Quit runs when the painter goes
}

// Defined here, where Impl is complete, as the unique_ptr needs the full type to delete it.
Painter::~Painter() = default;

bool Painter::load(PainterAssets assets, std::string& error) {
  Impl& p = *impl_;
  if (!TTF_WasInit()) {
    error = std::string("cannot start the font engine: ") + TTF_GetError();
    return false;
  }
  p.assets = std::move(assets);
  for (const FontSpec& spec : p.assets.fonts) {
    const std::string path = p.assets.fontDir + "/" + spec.file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), spec.size);
    if (!font) {
      error = "cannot open font '" + spec.name + "' from '" + path + "': " + TTF_GetError();
      return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_Font* outline = nullptr;
    if (spec.outline > 0) {
      // A second handle on the same file, because the outline width is a setting of the font
      // itself; one handle would have to switch between letters and outline.
      outline = TTF_OpenFont(path.c_str(), spec.size);
      if (!outline) {
        // font is not in faces yet, so ~Impl() would not close it; it does close the ones already
        // listed.
        TTF_CloseFont(font);
        error = "cannot open font '" + spec.name + "' from '" + path + "': " + TTF_GetError();
        return false;
      }
      TTF_SetFontHinting(outline, TTF_HINTING_LIGHT);
      TTF_SetFontOutline(outline, spec.outline);
    }
    p.faces.push_back(Face{spec, font, outline, spec.size, spec.outline});
  }
  // The faces were opened at their listed sizes, which is scale 1; the first paint() at another
  // scale resizes them.
  p.fontScale = 1;
  // Every file the manifest names must be there and be an SVG picture.
  std::unordered_map<std::string, size_t> byPath;
  // One slot an entry, indexed by id below, so ids must be smaller than the number of entries.
  p.frames.assign(p.assets.manifest.entries().size(), {});
  for (const SpriteInfo& info : p.assets.manifest.entries()) {
    const std::string& name = info.name;
    std::vector<size_t>& list = p.frames[info.id];
    for (const std::string& file : info.files) {
      const std::string path = p.assets.spriteDir + "/" + file;
      // A file shared by several frames or entries is read once: emplace() keeps the first index,
      // and files.size() is the index a new file gets when pushed below.
      auto [it, fresh] = byPath.emplace(path, p.files.size());
      if (fresh) {
        SpriteFile f{path, {}, false};
        if (!readFile(path, f.data, error)) {
          error = "missing sprite for '" + name + "': " + error;
          return false;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
        const bool svg = rw && IMG_isSVG(rw);
        if (rw) SDL_RWclose(rw);
        if (!svg) {
          error = "damaged sprite for '" + name + "': '" + path + "' is not an SVG picture";
          return false;
        }
        p.files.push_back(std::move(f));
      }
      list.push_back(it->second);
    }
  }
  return true;
}

void Painter::paint(const DrawList& picture, int outputW, int outputH) {
  Impl& p = *impl_;
  p.box = fitRoom(outputW, outputH);
  // Nothing is drawn, not even the clear, when the room has no size in this output; resizeFor()
  // thus gets no scale of 0.
  if (p.box.scale <= 0) return;
  p.resizeFor(p.box.scale);
  SDL_Renderer* r = p.renderer;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect room{static_cast<int>(p.box.left), static_cast<int>(p.box.top),
                      static_cast<int>(std::lround(p.box.width)),
                      static_cast<int>(std::lround(p.box.height))};
  // Keeps art that reaches past the room off the black bars.
  SDL_RenderSetClipRect(r, &room);
  p.drawBackground(picture.background());
  for (const DrawCmd& cmd : picture.commands()) {
    if (cmd.kind == DrawCmd::Kind::Sprite)
      p.drawSprite(cmd);
    else
      p.drawTextCmd(cmd, picture);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

namespace {

// A circle's outline as a strip of triangles between two radii, in output pixels.
void drawRing(SDL_Renderer* r, float cx, float cy, float radius, float width, Rgb c, uint8_t a) {
  constexpr int kSteps = 32;
  // The width is split around the radius. For radius 2 and width 6 the inner edge would be -1, so
  // it is held at 0 and the ring becomes a disc of radius 5.
  const float inner = std::max(0.0f, radius - width / 2), outer = radius + width / 2;
  std::vector<SDL_Vertex> v;
  v.reserve(kSteps * 6);
  const SDL_Color color{c.r, c.g, c.b, a};
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 2 * static_cast<float>(M_PI) * static_cast<float>(i) / kSteps;
    const float a1 = 2 * static_cast<float>(M_PI) * static_cast<float>(i + 1) / kSteps;
    const SDL_FPoint p0{cx + inner * std::cos(a0), cy + inner * std::sin(a0)};
    const SDL_FPoint p1{cx + outer * std::cos(a0), cy + outer * std::sin(a0)};
    const SDL_FPoint p2{cx + inner * std::cos(a1), cy + inner * std::sin(a1)};
    const SDL_FPoint p3{cx + outer * std::cos(a1), cy + outer * std::sin(a1)};
    // Two triangles a step, sharing the edge from p1 to p2: 32 steps of 6 vertices make 192, drawn
    // without an index list.
    for (const SDL_FPoint& p : {p0, p1, p2, p2, p1, p3}) v.push_back({p, color, {0, 0}});
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

void Painter::paintOverlay(const Overlay& overlay) {
  Impl& p = *impl_;
  const Letterbox& b = p.box;
  if (b.scale <= 0) return;
  const SDL_Rect room{static_cast<int>(b.left), static_cast<int>(b.top),
                      static_cast<int>(std::lround(b.width)),
                      static_cast<int>(std::lround(b.height))};
  SDL_RenderSetClipRect(p.renderer, &room);
  const auto ox = [&](double x) { return static_cast<float>(b.left + x * b.scale); };
  const auto oy = [&](double y) { return static_cast<float>(b.top + y * b.scale); };
  const auto len = [&](double d) { return static_cast<float>(d * b.scale); };
  for (const OverlayItem& item : overlay) {
    switch (item.kind) {
      case OverlayItem::Kind::Plate:
        p.fill(SDL_FRect{ox(item.x), oy(item.y), len(item.w), len(item.h)}, item.color,
               alphaByte(item.alpha));
        break;
      case OverlayItem::Kind::Ring:
        // For a ring, w is the radius and h the thickness of the line, both in room units.
        drawRing(p.renderer, ox(item.x), oy(item.y), len(item.w), len(item.h), item.color,
                 alphaByte(item.alpha));
        break;
      case OverlayItem::Kind::Sprite:
        if (item.sprite != kNoSprite) p.drawSprite(item.spriteCommand());
        break;
      case OverlayItem::Kind::Text: {
        Face* f = p.face(item.font);
        const Texture* t = f ? p.textTexture(*f, item.text) : nullptr;
        // An overlay text whose font is unknown is dropped without a message, whereas
        // drawTextCmd() falls back to the label font.
        if (!t) break;
        float x = ox(item.x);
        // The texture's width is already in output pixels, so it is subtracted after ox(): from
        // 200 with a width of 50, Centre starts at 175 and Right at 150.
        if (item.align == OverlayItem::Align::Centre) x -= static_cast<float>(t->w) / 2;
        if (item.align == OverlayItem::Align::Right) x -= static_cast<float>(t->w);
        const float y = oy(item.y);
        if (item.pad > 0) {
          const float pad = len(item.pad);
          // Full pad left and right, half above and below: a pad of 6 around a 40 by 10 text gives
          // a plate of 52 by 16.
          p.fill(SDL_FRect{x - pad, y - pad / 2, static_cast<float>(t->w) + 2 * pad,
                           static_cast<float>(t->h) + pad},
                 item.plateColor, alphaByte(item.plateAlpha));
        }
        p.drawText(*f, item.text, x, y, item.color, item.alpha);
        break;
      }
    }
  }
  SDL_RenderSetClipRect(p.renderer, nullptr);
}

const Letterbox& Painter::box() const {
  return impl_->box;
}

// Takes x and y in output pixels, unlike the items of paintOverlay(), and draws nothing for an
// unknown font.
void Painter::drawOverlayText(std::string_view font, std::string_view text, double x, double y,
                              Rgb color, double alpha) {
  if (Face* f = impl_->face(font)) impl_->drawText(*f, text, x, y, color, alpha);
}

void Painter::measureText(std::string_view font, std::string_view text, int& w, int& h) {
  // Stays 0 by 0 for an unknown font, empty text or a failed render. Otherwise the size is that of
  // the letters' texture in output pixels, without the outline, and the texture is left in the
  // cache for a draw that follows.
  w = h = 0;
  Face* f = impl_->face(font);
  if (!f) return;
  if (const Texture* t = impl_->textTexture(*f, text)) {
    w = t->w;
    h = t->h;
  }
}

void Painter::drawNotice(std::string_view text) {
  Face* f = impl_->face(kLabelFont);
  if (f == nullptr || text.empty()) return;
  const Texture* t = impl_->textTexture(*f, text);
  if (t == nullptr) return;
  const Letterbox& b = impl_->box;
  // At scale 2 the pad is 8, so text 20 high gives a strip 36 high along the bottom edge of the
  // room.
  const float pad = static_cast<float>(4 * b.scale);
  const float h = static_cast<float>(t->h) + 2 * pad;
  const SDL_FRect strip{static_cast<float>(b.left), static_cast<float>(b.top + b.height) - h,
                        static_cast<float>(b.width), h};
  impl_->fill(strip, Rgb{16, 20, 38}, 200);
  impl_->drawText(*f, text, strip.x + (strip.w - static_cast<float>(t->w)) / 2, strip.y + pad,
                  Rgb{255, 214, 102}, 1);
}

void Painter::forgetTextures() {
  // Fonts and SVG text stay loaded, so the next draw makes the textures anew without reading a
  // file.
  impl_->sprites.clear();
  impl_->texts.clear();
}

size_t Painter::cachedSprites() const {
  return impl_->sprites.size();
}
size_t Painter::cachedTexts() const {
  return impl_->texts.size();
}

}  // namespace skyshot
