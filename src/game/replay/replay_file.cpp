// SPDX-License-Identifier: MIT
// The file form of a replay, little-endian throughout:
//
//   "SKYSHOT REPLAY\n"   the mark (15 bytes) and the form's number (1 byte)
//   version              its length (1 byte) and the game version's text
//   level                1 byte, 1 .. 16
//   random               8 bytes, the random source as the level started
//   frames               varint, frames until the judgement
//   score, stars         zigzag varint, 1 byte
//   score marks          varint count; each: frame step (varint), score (zigzag)
//   inputs               varint count; each: frame step (varint), a flags byte
//                        (bit 0 release, bits 1 and 2: x and y in sixteenths),
//                        then x and y, each a zigzag varint of sixteenths of a
//                        pixel or the 8 bytes of the double
//   checksum             CRC-32 of every byte before it, 4 bytes
//
// Steps count from the frame before (the first from 0), so a frame with
// nothing in it costs nothing and a level is a few hundred bytes.
#include <array>
#include <cmath>
#include <cstring>

#include "game/level/catalogue.h"
#include "game/replay.h"

namespace skyshot {

namespace {

constexpr std::string_view kMark = "SKYSHOT REPLAY\n";
constexpr uint8_t kForm = 1;
constexpr size_t kChecksumSize = 4;
constexpr uint8_t kRelease = 1, kExactX = 2, kExactY = 4;
// Sixteenths of a pixel: exact for the whole and half pixels of scripts and
// for most pointers; a coordinate that is not a sixteenth goes whole.
constexpr double kSixteenths = 16;
constexpr double kExactLimit = 1 << 26;

uint32_t crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFU;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

class Writer {
 public:
  void byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void varint(uint64_t v) {
    for (; v >= 0x80; v >>= 7) byte(static_cast<uint8_t>(v | 0x80));
    byte(static_cast<uint8_t>(v));
  }
  void zigzag(int64_t v) {
    varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  void text(std::string_view t) { out_.append(t); }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool byte(uint8_t& b) {
    if (at_ >= in_.size()) return false;
    b = static_cast<uint8_t>(in_[at_++]);
    return true;
  }
  bool fixed(uint64_t& v, int bytes) {
    v = 0;
    for (int i = 0; i < bytes; ++i) {
      uint8_t b;
      if (!byte(b)) return false;
      v |= uint64_t{b} << (8 * i);
    }
    return true;
  }
  bool varint(uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t b;
      if (!byte(b)) return false;
      v |= uint64_t{b & 0x7FU} << shift;
      if ((b & 0x80) == 0) return shift < 63 || b <= 1;  // no bits past the 64th
    }
    return false;
  }
  bool zigzag(int64_t& v) {
    uint64_t u;
    if (!varint(u)) return false;
    v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
    return true;
  }
  bool text(size_t n, std::string& t) {
    if (in_.size() - at_ < n) return false;
    t.assign(in_.substr(at_, n));
    at_ += n;
    return true;
  }
  size_t left() const { return in_.size() - at_; }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

bool isSixteenth(double v) {
  return std::fabs(v) < kExactLimit && std::nearbyint(v * kSixteenths) == v * kSixteenths;
}

void writeCoordinate(Writer& w, double v, bool exact) {
  if (exact) return w.zigzag(static_cast<int64_t>(v * kSixteenths));
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  w.fixed(bits, 8);
}

bool readCoordinate(Reader& r, double& v, bool exact) {
  if (exact) {
    int64_t n;
    if (!r.zigzag(n) || n <= -static_cast<int64_t>(kExactLimit * kSixteenths) ||
        n >= static_cast<int64_t>(kExactLimit * kSixteenths))
      return false;
    v = static_cast<double>(n) / kSixteenths;
    return true;
  }
  uint64_t bits;
  if (!r.fixed(bits, 8)) return false;
  std::memcpy(&v, &bits, sizeof v);
  return std::isfinite(v) && !isSixteenth(v);  // one way to write each value
}

// Reads the run after the version; false on anything out of place.
bool readRun(Reader& r, Replay& out) {
  uint8_t level, stars;
  uint64_t frames, count;
  int64_t score;
  if (!r.byte(level) || level < 1 || level > levels().size()) return false;
  if (!r.fixed(out.random, 8) || !r.varint(frames) || frames == 0 || frames > kMaxReplayFrames)
    return false;
  if (!r.zigzag(score) || !r.byte(stars) || stars > 3) return false;
  out.outcome = {.level = level, .score = score, .stars = stars};
  out.frames = static_cast<uint32_t>(frames);

  uint64_t frame = 0;
  // Each entry takes two bytes at least: a count beyond that is a lie.
  if (!r.varint(count) || count > r.left() / 2) return false;
  out.scores.resize(static_cast<size_t>(count));
  for (ScoreMark& m : out.scores) {
    uint64_t step;
    int64_t value;
    if (!r.varint(step) || step >= frames - frame || !r.zigzag(value)) return false;
    m.score = value;
    frame += step;
    m.frame = static_cast<uint32_t>(frame);
  }
  frame = 0;
  if (!r.varint(count) || count > r.left() / 4) return false;
  out.inputs.resize(static_cast<size_t>(count));
  for (ReplayInput& in : out.inputs) {
    uint64_t step;
    uint8_t flags;
    if (!r.varint(step) || step >= frames - frame || !r.byte(flags) || flags > 7) return false;
    frame += step;
    in.frame = static_cast<uint32_t>(frame);
    in.press = (flags & kRelease) == 0;
    if (!readCoordinate(r, in.x, flags & kExactX) || !readCoordinate(r, in.y, flags & kExactY))
      return false;
  }
  return r.left() == 0;
}

// Text from a file, fit for a message line: printable ASCII only.
std::string printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c < 0x20 || c > 0x7E) c = '?';
  return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

bool betterRun(const LevelOutcome& a, const LevelOutcome& b) {
  if (a.stars != b.stars) return a.stars > b.stars;
  return a.score > b.score;
}

std::string encodeReplay(const Replay& replay) {
  Writer w;
  w.text(kMark);
  w.byte(kForm);
  const std::string_view version = std::string_view(replay.version).substr(0, 255);
  w.byte(static_cast<uint8_t>(version.size()));
  w.text(version);
  w.byte(static_cast<uint8_t>(replay.outcome.level));
  w.fixed(replay.random, 8);
  w.varint(replay.frames);
  w.zigzag(replay.outcome.score);
  w.byte(static_cast<uint8_t>(replay.outcome.stars));
  uint32_t frame = 0;
  w.varint(replay.scores.size());
  for (const ScoreMark& m : replay.scores) {
    w.varint(m.frame - frame);
    w.zigzag(m.score);
    frame = m.frame;
  }
  frame = 0;
  w.varint(replay.inputs.size());
  for (const ReplayInput& in : replay.inputs) {
    w.varint(in.frame - frame);
    frame = in.frame;
    const bool exactX = isSixteenth(in.x), exactY = isSixteenth(in.y);
    w.byte(static_cast<uint8_t>((in.press ? 0 : kRelease) | (exactX ? kExactX : 0) |
                                (exactY ? kExactY : 0)));
    writeCoordinate(w, in.x, exactX);
    writeCoordinate(w, in.y, exactY);
  }
  w.fixed(crc32(w.bytes()), kChecksumSize);
  return std::move(w.bytes());
}

ReplayReading decodeReplay(std::string_view bytes, std::string_view version) {
  ReplayReading out;
  auto fail = [&](ReplayProblem p, std::string message) {
    out.problem = p;
    out.message = std::move(message);
    return out;
  };
  if (bytes.size() < kMark.size() + 1 || bytes.substr(0, kMark.size()) != kMark)
    return fail(ReplayProblem::NotAReplay, "not a Skyshot replay");
  if (static_cast<uint8_t>(bytes[kMark.size()]) != kForm)
    return fail(ReplayProblem::OtherVersion,
                "a replay in a form this version of Skyshot cannot read");
  if (bytes.size() < kMark.size() + 1 + kChecksumSize)
    return fail(ReplayProblem::Damaged, "a damaged replay (it is cut short)");
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
  Reader tail(bytes.substr(body.size()));
  uint64_t checksum = 0;
  tail.fixed(checksum, kChecksumSize);
  if (checksum != crc32(body))
    return fail(ReplayProblem::Damaged, "a damaged replay (its checksum does not match)");
  Reader r(body.substr(kMark.size() + 1));
  uint8_t length;
  if (!r.byte(length) || !r.text(length, out.replay.version))
    return fail(ReplayProblem::Damaged, "a damaged replay (its version is cut short)");
  if (!readRun(r, out.replay)) {
    out.replay = {};
    return fail(ReplayProblem::Damaged, "a damaged replay (its contents do not add up)");
  }
  // Another version may play the same inputs another way: it is read, to say
  // what it holds, but never played as if it were this version's.
  if (out.replay.version != version)
    return fail(ReplayProblem::OtherVersion, "a replay of Skyshot " + printable(out.replay.version) +
                                                 ", which this version (" + std::string(version) +
                                                 ") does not check");
  return out;
}

std::string replayToText(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t bits = 0;
  int have = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<uint8_t>(c);
    have += 8;
    while (have >= 6) {
      have -= 6;
      out.push_back(kAlphabet[(bits >> have) & 63U]);
    }
  }
  if (have > 0) out.push_back(kAlphabet[(bits << (6 - have)) & 63U]);
  return out;
}

std::optional<std::string> replayFromText(std::string_view text) {
  std::array<int, 256> value{};
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<uint8_t>(kAlphabet[i])] = i;
  if (text.size() % 4 == 1) return std::nullopt;  // no byte ends there
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int have = 0;
  for (const char c : text) {
    const int v = value[static_cast<uint8_t>(c)];
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    have += 6;
    if (have >= 8) {
      have -= 8;
      out.push_back(static_cast<char>((bits >> have) & 0xFFU));
    }
  }
  if ((bits & ((1U << have) - 1)) != 0) return std::nullopt;  // one text for each run of bytes
  return out;
}

}  // namespace skyshot
