// What one frame drew, in drawing order. The core fills it; the backends paint it
// (SDL renderer, canvas) and the headless driver prints it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/large_pages.h"
#include "engine/manifest.h"
#include "engine/services.h"

namespace skyshot {

class DrawList;

/// One command. Sprites and texts share the fields above the accessors; a
/// text's font, string and alpha are kept in its list, reached through
/// text(), font(), alpha() with that list.
struct alignas(16) DrawCmd {  // in 16-byte pieces, for the stores that write one whole
  enum class Kind : uint8_t { Sprite, Text };
  /// textIndex of a sprite command.
  static constexpr uint32_t kNoText = 0xFFFFFFFF;

  double x = 0, y = 0;    ///< sprite: the instance's position; text: top-left corner
  double scale = 1;       ///< sprite only (1 for a text)
  uint64_t id = 0;        ///< sprite only: the drawn instance's serial, the same in every frame
  int subimage = 0;       ///< sprite only: animation frame, 0 to the sprite's frames - 1
  uint32_t textIndex = kNoText;  ///< text only: its entry among the list's texts
  SpriteId sprite = kNoSprite;  ///< sprite only: the manifest entry drawn
  Rgb color;              ///< sprite: tint; text: colour
  Kind kind = Kind::Sprite;

  /// Text only: the string, its font and its alpha in `list`, the list the
  /// command belongs to (empty, empty, 1 for a sprite).
  std::string_view text(const DrawList& list) const;
  std::string_view font(const DrawList& list) const;
  double alpha(const DrawList& list) const;
};
// A frame of many sprites is written as a stream of these.
static_assert(sizeof(DrawCmd) == 48);

/// The picture of one frame: an optional room background, then the commands.
class DrawList {
 public:
  /// A text command's font, alpha and letters: kept apart from the commands,
  /// so that a sprite command stays small.
  struct Text {
    static constexpr uint32_t kShort = 32;  ///< letters kept in the entry itself
    std::string_view font;
    double alpha = 1;
    uint32_t size = 0;
    uint32_t at = 0;        ///< a longer text: where it starts in the list's long letters
    char letters[kShort] = {};  ///< a short text (HUD numbers, labels)
  };

 private:
  // A sprite command's last 16 bytes (animation frame, text index, sprite,
  // tint, kind) as two words, so that it is written in few stores and
  // compared in few loads.
  static_assert(offsetof(DrawCmd, scale) == 16 && offsetof(DrawCmd, id) == 24 &&
                    offsetof(DrawCmd, subimage) == 32 && offsetof(DrawCmd, textIndex) == 36 &&
                    offsetof(DrawCmd, sprite) == 40 && offsetof(DrawCmd, color) == 42 &&
                    offsetof(DrawCmd, kind) == 45 && std::endian::native == std::endian::little,
                "the words below put each field in its place");
  static uint64_t frameWord(int subimage) {
    return static_cast<uint32_t>(subimage) | uint64_t{DrawCmd::kNoText} << 32;
  }
  static uint64_t spriteWord(SpriteId sprite, PackedTint tint) {
    static_assert(static_cast<uint8_t>(DrawCmd::Kind::Sprite) == 0, "the kind byte stays 0");
    return sprite | uint64_t{tint.bits} << 16;
  }
  // A text command's sprite (none), colour and kind, as spriteWord() for a sprite.
  static uint64_t textWord(PackedTint color) {
    return kNoSprite | uint64_t{color.bits} << 16 |
           uint64_t{static_cast<uint8_t>(DrawCmd::Kind::Text)} << 40;
  }
  static uint64_t wordAt(const DrawCmd& c, size_t at) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const char*>(&c) + at, sizeof w);
    return w;
  }
  // The command already in a slot of the last list draws this very sprite:
  // compared as numbers and words, all at once (one branch, not seven). A
  // text's kind byte differs from a sprite's, whatever its other bytes hold.
  static bool sameSprite(const DrawCmd& c, double x, double y, double scale, uint64_t low,
                         uint64_t high) {
    const uint64_t oldLow = wordAt(c, offsetof(DrawCmd, subimage));
    const uint64_t oldHigh = wordAt(c, offsetof(DrawCmd, sprite));
    return (oldLow == low) & (oldHigh == high) & (c.x == x) & (c.y == y) & (c.scale == scale);
  }
  static void writeWords(DrawCmd& c, double x, double y, double scale, uint64_t id, uint64_t low,
                         uint64_t high) {
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.id = id;
    const uint64_t words[2] = {low, high};
    std::memcpy(reinterpret_cast<char*>(&c) + offsetof(DrawCmd, subimage), words, sizeof words);
  }

  // Up to 32 letters copied and compared with a few word-sized loads that may
  // overlap, rather than letter by letter or through a library call.
  template <class Word>
  static Word load(const char* p) {
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  template <class Word>
  static void store(char* p, Word w) {
    std::memcpy(p, &w, sizeof w);
  }
  static void copyShort(char* to, const char* from, size_t n) {
    if (n >= 8) {
      if (n > 16) {
        const auto a = load<uint64_t>(from), b = load<uint64_t>(from + 8);
        const auto c = load<uint64_t>(from + n - 16), d = load<uint64_t>(from + n - 8);
        store(to, a), store(to + 8, b), store(to + n - 16, c), store(to + n - 8, d);
      } else {
        const auto a = load<uint64_t>(from), b = load<uint64_t>(from + n - 8);
        store(to, a), store(to + n - 8, b);
      }
    } else if (n >= 4) {
      const auto a = load<uint32_t>(from), b = load<uint32_t>(from + n - 4);
      store(to, a), store(to + n - 4, b);
    } else if (n > 0) {
      const char a = from[0], b = from[n / 2], c = from[n - 1];
      to[0] = a, to[n / 2] = b, to[n - 1] = c;
    }
  }
  static bool sameShort(const char* p, const char* q, size_t n) {
    if (n >= 8) {
      if (n > 16)
        return ((load<uint64_t>(p) ^ load<uint64_t>(q)) |
                (load<uint64_t>(p + 8) ^ load<uint64_t>(q + 8)) |
                (load<uint64_t>(p + n - 16) ^ load<uint64_t>(q + n - 16)) |
                (load<uint64_t>(p + n - 8) ^ load<uint64_t>(q + n - 8))) == 0;
      return ((load<uint64_t>(p) ^ load<uint64_t>(q)) |
              (load<uint64_t>(p + n - 8) ^ load<uint64_t>(q + n - 8))) == 0;
    }
    if (n >= 4)
      return ((load<uint32_t>(p) ^ load<uint32_t>(q)) |
              (load<uint32_t>(p + n - 4) ^ load<uint32_t>(q + n - 4))) == 0;
    return n == 0 || ((p[0] == q[0]) & (p[n / 2] == q[n / 2]) & (p[n - 1] == q[n - 1]));
  }
  // The game's fonts are fixed names: the same view is the same font, and any
  // other view is compared letter by letter.
  static bool sameFont(std::string_view a, std::string_view b) {
    return (a.data() == b.data() && a.size() == b.size()) || a == b;
  }

 public:
  /// Forgets the commands; their storage is kept for the next frame, and the
  /// list notes, as new ones are written over the old, whether any differ.
  void clear() {
    lastUsed_ = used_;
    lastBackground_ = background_;
    used_ = 0;
    textsUsed_ = 0;
    longUsed_ = 0;
    background_ = kNoSprite;
    differs_ = false;
  }
  /// True when the list written since clear() differs from the one before it.
  bool differsFromLast() const {
    return differs_ || used_ != lastUsed_ || background_ != lastBackground_;
  }
  /// The manifest entry drawn behind everything; kNoSprite for plain sky.
  void setBackground(SpriteId sprite) { background_ = sprite; }
  SpriteId background() const { return background_; }

  /// Draws manifest entry `sprite` with its origin at (x, y), for the
  /// instance with serial `id` (0: none).
  void sprite(SpriteId sprite, double x, double y, double scale, Rgb tint, int subimage,
              uint64_t id = 0) {
    if (used_ == room_) growCmds();
    DrawCmd& c = next();
    const uint64_t low = frameWord(subimage), high = spriteWord(sprite, PackedTint(tint));
    if (!differs_) differs_ = !sameSprite(c, x, y, scale, low, high);
    writeWords(c, x, y, scale, id, low, high);
  }
  /// Draws `text` in `font` with its top-left corner at (x, y).
  void text(std::string_view font, std::string_view text, double x, double y, Rgb color,
            double alpha) {
    this->text(font, text, x, y, PackedTint(color), alpha);
  }
  /// As text() above, with the colour packed.
  void text(std::string_view font, std::string_view text, double x, double y, PackedTint color,
            double alpha) {
    // A frame's usual text: a short one, once the frame differs already (there
    // is nothing to compare), in a slot and an entry the list has; written with
    // no call, so with nothing to keep across one.
    if (!differs_ | (used_ == room_) | (textsUsed_ == textRoom_) |
        (text.size() > Text::kShort)) {
      textOtherwise(font, text, x, y, color, alpha);
      return;
    }
    const uint32_t index = textsUsed_++;
    writeText(cmds_[used_++], index, font, text, x, y, color, alpha);
  }
  /// The commands of the frame, in drawing order.
  std::span<const DrawCmd> commands() const { return {cmds_.data(), used_}; }
  /// The font, alpha and letters of text command `c` of this list.
  const Text& textOf(const DrawCmd& c) const { return texts_[c.textIndex]; }
  /// The letters of `t`, one of this list's texts.
  std::string_view lettersOf(const Text& t) const {
    return {t.size > Text::kShort ? longLetters_.data() + t.at : t.letters, t.size};
  }

  /// Sprite commands written one after another with the list's bookkeeping in
  /// the run (in registers, for a walk that draws many sprites): open one with
  /// beginSprites(), write at most the number it was opened for, close it with
  /// endSprites() before anything else writes to the list.
  class SpriteRun {
   public:
    /// As DrawList::sprite(), with the tint packed.
    void sprite(SpriteId sprite, double x, double y, double scale, PackedTint tint, int subimage,
                uint64_t id) {
      DrawCmd& c = *at_;
      const uint64_t low = frameWord(subimage), high = spriteWord(sprite, tint);
      if (!differs_) differs_ = at_ >= lastEnd_ || !sameSprite(c, x, y, scale, low, high);
      writeWords(c, x, y, scale, id, low, high);
      ++at_;
    }
    /// As sprite(), for a run that differs already: nothing to compare.
    void put(SpriteId sprite, double x, double y, double scale, PackedTint tint, int subimage,
             uint64_t id) {
      writeWords(*at_, x, y, scale, id, frameWord(subimage), spriteWord(sprite, tint));
      ++at_;
    }
    /// As put(), for a run far larger than the caches: written past them
    /// straight to memory, without first reading what the slot held.
    void stream(SpriteId sprite, double x, double y, double scale, PackedTint tint, int subimage,
                uint64_t id) {
#if defined(__SSE2__)
      auto* p = reinterpret_cast<__m128i*>(at_);
      const uint64_t low = frameWord(subimage), high = spriteWord(sprite, tint);
      _mm_stream_si128(p, _mm_castpd_si128(_mm_set_pd(y, x)));
      _mm_stream_si128(p + 1, _mm_set_epi64x(static_cast<long long>(id),
                                             std::bit_cast<long long>(scale)));
      _mm_stream_si128(p + 2, _mm_set_epi64x(static_cast<long long>(high),
                                             static_cast<long long>(low)));
      ++at_;
#else
      put(sprite, x, y, scale, tint, subimage, id);
#endif
    }
    /// The list differs from the last one already, so far as it is written.
    bool differs() const { return differs_; }

   private:
    friend class DrawList;
    DrawCmd* at_ = nullptr;
    DrawCmd* lastEnd_ = nullptr;  // the end of the last frame's list
    bool differs_ = false;
  };
  /// A run with room for `most` sprite commands.
  SpriteRun beginSprites(size_t most) {
    if (room_ < used_ + most) {
      cmds_.resize(used_ + most);
      room_ = cmds_.size();
    }
    SpriteRun run;
    run.at_ = cmds_.data() + used_;
    run.lastEnd_ = cmds_.data() + lastUsed_;
    run.differs_ = differs_;
    return run;
  }
  /// Closes a run: its commands join the list.
  void endSprites(const SpriteRun& run) {
    used_ = static_cast<size_t>(run.at_ - cmds_.data());
    differs_ = run.differs_;
  }

 private:
  // The next slot, one the list has; one past the last list's end counts as a difference.
  DrawCmd& next() {
    if (used_ >= lastUsed_) differs_ = true;
    return cmds_[used_++];
  }
  // Room grows only in the first frames: kept out of the writers' way.
  [[gnu::noinline, gnu::cold]] void growCmds() {
    cmds_.emplace_back();
    room_ = cmds_.size();
  }
  // Any other text: room made for it, compared with the slot's old one while
  // the frame is the same as the last so far.
  [[gnu::noinline]] void textOtherwise(std::string_view font, std::string_view text, double x,
                                       double y, PackedTint color, double alpha) {
    if (used_ == room_) growCmds();
    if (textsUsed_ == textRoom_) {
      texts_.emplace_back();
      textRoom_ = static_cast<uint32_t>(texts_.size());
    }
    DrawCmd& c = next();
    const uint32_t index = textsUsed_++;
    const Text& t = texts_[index];
    const size_t n = text.size();
    const bool isLong = n > Text::kShort;
    // Before any difference, this slot's old command was a text with this very
    // entry (the same number of texts came before it), not yet written over,
    // and a long one's letters start where this one's would.
    // The same text as before in this slot is there already, to the letter.
    if (!differs_) {
      if (wordAt(c, offsetof(DrawCmd, sprite)) == textWord(color) && c.x == x && c.y == y &&
          t.alpha == alpha && t.size == n && sameFont(t.font, font) &&
          (isLong ? std::memcmp(longLetters_.data() + t.at, text.data(), n) == 0
                  : sameShort(t.letters, text.data(), n))) {
        if (isLong) longUsed_ += n;
        return;
      }
      differs_ = true;
    }
    writeText(c, index, font, text, x, y, color, alpha);
  }
  // Writes a text into slot c and entry `index`.
  [[gnu::always_inline]] void writeText(DrawCmd& c, uint32_t index, std::string_view font,
                                        std::string_view text, double x, double y,
                                        PackedTint color, double alpha) {
    writeWords(c, x, y, 1, 0, uint64_t{index} << 32, textWord(color));  // no animation frame
    Text& t = texts_[index];
    const size_t n = text.size();
    t.font = font;
    t.alpha = alpha;
    t.size = static_cast<uint32_t>(n);
    if (n > Text::kShort) {
      if (longLetters_.size() < longUsed_ + n) longLetters_.resize(longUsed_ + n);
      t.at = static_cast<uint32_t>(longUsed_);
      std::memcpy(longLetters_.data() + longUsed_, text.data(), n);
      longUsed_ += n;
    } else {
      copyShort(t.letters, text.data(), n);
    }
  }

  // Commands reach their texts by index, so a copy of the list is a whole one.
  std::vector<DrawCmd, LargePageAllocator<DrawCmd>> cmds_;  // slots reused frame after frame
  std::vector<Text> texts_;       // likewise, in command order
  std::vector<char> longLetters_;  // the letters of the frame's long texts, one after another
  size_t used_ = 0;
  size_t room_ = 0;  // cmds_.size()
  uint32_t textsUsed_ = 0;
  uint32_t textRoom_ = 0;  // texts_.size()
  size_t longUsed_ = 0;
  SpriteId background_ = kNoSprite;
  size_t lastUsed_ = 0;  // the list before the last clear()
  SpriteId lastBackground_ = kNoSprite;
  bool differs_ = true;
};

inline std::string_view DrawCmd::text(const DrawList& list) const {
  return kind == Kind::Text ? list.lettersOf(list.textOf(*this)) : std::string_view();
}
inline std::string_view DrawCmd::font(const DrawList& list) const {
  return kind == Kind::Text ? list.textOf(*this).font : std::string_view();
}
inline double DrawCmd::alpha(const DrawList& list) const {
  return kind == Kind::Text ? list.textOf(*this).alpha : 1;
}

}  // namespace skyshot
