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

namespace skyshot {
namespace {

constexpr Rgb kSky{112, 182, 232};    // behind a room that has no background
constexpr Rgb kMissing{255, 0, 200};  // the box of a sprite that has no art
constexpr double kMissingSize = 48;   // its side in room pixels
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

// Textures by key, least recently used first out, bounded by count and bytes.
class TextureCache {
 public:
  TextureCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
  ~TextureCache() { clear(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  const Texture* find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->second;
  }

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
  static size_t bytesOf(const Texture& t) { return static_cast<size_t>(t.w) * t.h * 4; }

  void evictOldest() {
    auto& [key, texture] = order_.back();
    bytes_ -= bytesOf(texture);
    SDL_DestroyTexture(texture.texture);
    index_.erase(key);
    order_.pop_back();
  }

  using Entry = std::pair<std::string, Texture>;
  size_t maxEntries_, maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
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

// A scale rounded up to the next eighth: a sprite whose scale changes smoothly
// is rasterised at a handful of sizes, never larger than it is drawn.
double rasterScale(double scale) {
  return std::max(0.125, std::ceil(scale * 8 - 1e-9) / 8);
}

uint8_t alphaByte(double alpha) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

struct Painter::Impl {
  SDL_Renderer* renderer = nullptr;
  PainterAssets assets;
  std::vector<Face> faces;
  std::vector<SpriteFile> files;
  std::unordered_map<const SpriteInfo*, std::vector<size_t>> frames;  // entry -> files
  TextureCache sprites{kMaxSprites, kMaxSpriteBytes};
  TextureCache texts{kMaxTexts, kMaxTextBytes};
  Letterbox box;
  double fontScale = 0;  // the room scale the faces are sized for
  std::set<std::string, std::less<>> warned;
  std::string key;  // scratch for cache keys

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
    texts.clear();
    sprites.clear();  // the window changed size: sprites are made anew at the new one
    for (Face& f : faces) {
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
    key.assign(f.spec.name).push_back(outline ? '\x1e' : '\x1f');
    key.append(std::to_string(f.px)).push_back('\x1f');
    key.append(text);
    if (const Texture* t = texts.find(key)) return t;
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
    if (const Texture* o = textTexture(f, text, true)) {
      SDL_SetTextureAlphaMod(o->texture, alphaByte(alpha));
      const SDL_Rect dst{static_cast<int>(std::lround(x)) - f.outlinePx,
                         static_cast<int>(std::lround(y)) - f.outlinePx, o->w, o->h};
      SDL_RenderCopy(renderer, o->texture, nullptr, &dst);
    }
    const Texture* t = textTexture(f, text);
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(t->texture, alphaByte(alpha));
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), t->w,
                       t->h};
    SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
  }

  const Texture* spriteTexture(size_t file, int w, int h) {
    key.assign(std::to_string(file)).push_back(':');
    key.append(std::to_string(w)).push_back('x');
    key.append(std::to_string(h));
    if (const Texture* t = sprites.find(key)) return t;
    SpriteFile& f = files[file];
    if (f.broken) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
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
    return sprites.insert(key, t);
  }

  // Output rectangle of a room rectangle.
  SDL_FRect toOutput(double x, double y, double w, double h) const {
    return SDL_FRect{static_cast<float>(box.left + x * box.scale),
                     static_cast<float>(box.top + y * box.scale), static_cast<float>(w * box.scale),
                     static_cast<float>(h * box.scale)};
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

  void drawMissing(std::string_view name, double x, double y, double scale) {
    const double side = kMissingSize * std::abs(scale);
    drawPlaceholder(name, toOutput(x - side / 2, y - side / 2, side, side));
  }

  void drawBackground(std::string_view name) {
    const SDL_FRect room = toOutput(0, 0, kRoomWidth, kRoomHeight);
    const SpriteInfo* info = name.empty() ? nullptr : assets.manifest.find(name);
    auto it = info ? frames.find(info) : frames.end();
    const Texture* t = nullptr;
    if (it != frames.end() && !it->second.empty()) {
      t = spriteTexture(it->second.front(), static_cast<int>(std::lround(box.width)),
                        static_cast<int>(std::lround(box.height)));
    }
    if (!t || !t->opaque) fill(room, kSky, 255);  // sky behind what the art leaves open
    if (!t) {
      if (!name.empty()) drawPlaceholder(name, room);
      return;
    }
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_RenderCopyF(renderer, t->texture, nullptr, &room);
  }

  void drawSprite(const DrawCmd& cmd) {
    if (cmd.scale == 0) return;
    const SpriteInfo* info = assets.manifest.find(cmd.name);
    auto it = info ? frames.find(info) : frames.end();
    if (it == frames.end() || it->second.empty()) {
      warnOnce("no sprite for '" + std::string(cmd.name) + "': drawn as a box");
      drawMissing(cmd.name, cmd.x, cmd.y, cmd.scale);
      return;
    }
    const auto& list = it->second;
    const auto n = static_cast<int>(list.size());
    const auto frame = static_cast<size_t>(((cmd.subimage % n) + n) % n);
    const double s = cmd.scale;
    const double as = std::abs(s);
    const double rs = rasterScale(as);
    const int pw = std::max(1, static_cast<int>(std::ceil(info->width * rs * box.scale - 1e-6)));
    const int ph = std::max(1, static_cast<int>(std::ceil(info->height * rs * box.scale - 1e-6)));
    // The box in room pixels; a negative scale mirrors it about the origin.
    const double left = cmd.x + std::min(-info->originX * s, (info->width - info->originX) * s);
    const double top = cmd.y + std::min(-info->originY * s, (info->height - info->originY) * s);
    SDL_FRect dst = toOutput(left, top, info->width * as, info->height * as);
    const Texture* t = spriteTexture(list[frame], pw, ph);
    if (!t) {
      drawPlaceholder(cmd.name, dst);
      return;
    }
    // Whole pixels for sprites drawn at their rasterised size: no blur.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    if (rs == as) {
      dst.w = static_cast<float>(t->w);
      dst.h = static_cast<float>(t->h);
    }
    SDL_SetTextureColorMod(t->texture, cmd.color.r, cmd.color.g, cmd.color.b);
    if (s < 0) {
      const auto flip = static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
      SDL_RenderCopyExF(renderer, t->texture, nullptr, &dst, 0, nullptr, flip);
    } else {
      SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
    }
  }

  void drawTextCmd(const DrawCmd& cmd) {
    Face* f = face(cmd.name);
    if (!f) {
      warnOnce("no font '" + std::string(cmd.name) + "': drawn in the label font");
      f = face(kLabelFont);
      if (!f) return;
    }
    drawText(*f, cmd.text, box.left + cmd.x * box.scale, box.top + cmd.y * box.scale, cmd.color,
             cmd.alpha);
  }
};

Painter::Painter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
  impl_->renderer = renderer;
  TTF_Init();  // counted: the matching TTF_Quit runs when the painter goes
}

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
      outline = TTF_OpenFont(path.c_str(), spec.size);
      if (!outline) {
        TTF_CloseFont(font);
        error = "cannot open font '" + spec.name + "' from '" + path + "': " + TTF_GetError();
        return false;
      }
      TTF_SetFontHinting(outline, TTF_HINTING_LIGHT);
      TTF_SetFontOutline(outline, spec.outline);
    }
    p.faces.push_back(Face{spec, font, outline, spec.size, spec.outline});
  }
  p.fontScale = 1;
  // Every file the manifest names must be there and be an SVG picture.
  std::unordered_map<std::string, size_t> byPath;
  for (const auto& [name, info] : p.assets.manifest.entries()) {
    std::vector<size_t>& list = p.frames[&info];
    for (const std::string& file : info.files) {
      const std::string path = p.assets.spriteDir + "/" + file;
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
  if (p.box.scale <= 0) return;
  p.resizeFor(p.box.scale);
  SDL_Renderer* r = p.renderer;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect room{static_cast<int>(p.box.left), static_cast<int>(p.box.top),
                      static_cast<int>(std::lround(p.box.width)),
                      static_cast<int>(std::lround(p.box.height))};
  SDL_RenderSetClipRect(r, &room);
  p.drawBackground(picture.background());
  for (const DrawCmd& cmd : picture.commands()) {
    if (cmd.kind == DrawCmd::Kind::Sprite)
      p.drawSprite(cmd);
    else
      p.drawTextCmd(cmd);
  }
  SDL_RenderSetClipRect(r, nullptr);
}

const Letterbox& Painter::box() const {
  return impl_->box;
}

void Painter::drawOverlayText(std::string_view font, std::string_view text, double x, double y,
                              Rgb color, double alpha) {
  if (Face* f = impl_->face(font)) impl_->drawText(*f, text, x, y, color, alpha);
}

void Painter::measureText(std::string_view font, std::string_view text, int& w, int& h) {
  w = h = 0;
  Face* f = impl_->face(font);
  if (!f) return;
  if (const Texture* t = impl_->textTexture(*f, text)) {
    w = t->w;
    h = t->h;
  }
}

void Painter::forgetTextures() {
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
