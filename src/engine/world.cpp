#include "engine/world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <new>
#include <type_traits>

// Under AddressSanitizer instances come from the ordinary heap, so that a use
// after removal is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define SKYSHOT_POOLED_INSTANCES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYSHOT_POOLED_INSTANCES 0
#endif
#endif
#ifndef SKYSHOT_POOLED_INSTANCES
#define SKYSHOT_POOLED_INSTANCES 1
#endif

namespace skyshot {

namespace {

// Blocks for instances, in a few size classes, carved from chunks that are
// kept for reuse, so that making one after the first few never reaches
// malloc. The game runs on one thread.
//
// A size class makes its blocks in one chunk at a time, front to back, and a
// chunk is taken up again only once most of it is free: instances made one
// after another lie one after another, so that the walks in creation order
// read memory in order too. A freed block is reused only in the chunk being
// filled, and in a chunk taken up again; so a chunk that a few long-lived
// instances keep is filled again once no more than a quarter of it is in use.
class BlockPool {
 public:
  void* take(size_t size) {
    const size_t c = sizeClass(size);
    if (c >= kClasses) return ::operator new(size);
    Class& k = classes_[c];
    Chunk* ch = k.filling;
    if (!ch || !ch->hasRoom()) [[unlikely]]
      ch = k.filling = nextChunk(k, blockSize(c));
    ++ch->live;
    if (ch->bump < ch->end) {
      void* p = ch->bump;
      ch->bump += ch->block;
      return p;
    }
    FreeBlock* b = ch->free;
    ch->free = b->next;
    return b;
  }
  void give(void* p, size_t size) {
    const size_t c = sizeClass(size);
    if (c >= kClasses) {
      ::operator delete(p);
      return;
    }
    Chunk* ch = chunkOf(p);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = ch->free;
    ch->free = b;
    --ch->live;
    // Mostly free now: it may be filled again once the chunk in use is full.
    Class& k = classes_[c];
    if (ch->live == ch->sparseAt && ch != k.filling && !ch->sparse) {
      ch->sparse = true;
      ch->nextSparse = k.sparse;
      k.sparse = ch;
    }
  }

 private:
  // Blocks of 16 to 64 bytes in steps of 16, then of one and a half cache
  // lines (what a flyer takes), then whole lines.
  static constexpr size_t kGrain = 16, kLine = 64;
  static constexpr size_t kClasses = 5 + 12;  // blocks up to 832 bytes
  static constexpr size_t kChunkBytes = 64 * 1024;  // aligned to its size
  static constexpr size_t kLineAndAHalf = 96;
  static size_t sizeClass(size_t size) {
    if (size <= kLine) return (size + kGrain - 1) / kGrain - 1;
    if (size <= kLineAndAHalf) return 4;
    return 5 + (size - 1) / kLine - 1;
  }
  static size_t blockSize(size_t c) {
    return c < 4 ? (c + 1) * kGrain : c == 4 ? kLineAndAHalf : (c - 3) * kLine;
  }
  struct FreeBlock {
    FreeBlock* next;
  };
  // A chunk's first cache line says how it is used; its blocks follow.
  struct alignas(kLine) Chunk {
    std::byte* bump = nullptr;  // the first block never handed out
    std::byte* end = nullptr;   // no block starts here or later
    FreeBlock* free = nullptr;  // blocks given back, last one first
    Chunk* nextSparse = nullptr;
    size_t block = 0;
    size_t live = 0;      // blocks handed out and not given back
    size_t sparseAt = 0;  // live blocks at which it counts as mostly free
    bool sparse = false;  // in its class's list of mostly free chunks
    bool hasRoom() const { return bump < end || free; }
    void reset() {
      bump = reinterpret_cast<std::byte*>(this) + sizeof(Chunk);
      free = nullptr;
    }
  };
  static_assert(sizeof(Chunk) == kLine);
  static_assert(kLargePageBytes % kChunkBytes == 0,
                "a region holds whole chunks, each aligned to its size");
  static Chunk* chunkOf(void* p) {
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(kChunkBytes - 1));
  }
  struct Class {
    Chunk* filling = nullptr;  // where blocks are made
    Chunk* sparse = nullptr;   // mostly free chunks, the last to get there first
  };
  // The chunk to fill next: a mostly free one (begun afresh if it is empty by
  // now), else a new one.
  Chunk* nextChunk(Class& k, size_t block) {
    if (Chunk* ch = k.sparse) {
      k.sparse = ch->nextSparse;
      ch->sparse = false;
      if (ch->live == 0) ch->reset();
      return ch;
    }
    void* raw = newChunkMemory();
    auto* ch = new (raw) Chunk;
    ch->block = block;
    ch->reset();
    ch->end = ch->bump + (kChunkBytes - sizeof(Chunk)) / block * block;
    ch->sparseAt = (kChunkBytes - sizeof(Chunk)) / block / 4;
    return ch;
  }
  // Once the instances fill a huge page's worth of chunks, and where the
  // system may back memory with huge pages, further chunks are carved from
  // regions of one huge page each: a room of many instances then needs few
  // address translations, and a small one takes no more memory than it uses.
  static constexpr size_t kChunksBeforeRegions = kLargePageBytes / kChunkBytes;
  size_t chunksMade_ = 0;
  std::byte* regionAt_ = nullptr;
  std::byte* regionEnd_ = nullptr;
  void* newChunkMemory() {
    if (!kLargePages || chunksMade_++ < kChunksBeforeRegions)
      return ::operator new(kChunkBytes, std::align_val_t{kChunkBytes});
    if (regionAt_ == regionEnd_) {
      regionAt_ = static_cast<std::byte*>(allocateLargePages(kLargePageBytes));
      regionEnd_ = regionAt_ + kLargePageBytes;
    }
    void* p = regionAt_;
    regionAt_ += kChunkBytes;
    return p;
  }
  Class classes_[kClasses];
};

[[maybe_unused]] BlockPool& pool() {
  static BlockPool* p = new BlockPool;  // lives as long as the program
  return *p;
}

// A walk over a list longer than the first cache holds asks for the instance
// some way ahead, so that its cache lines are there by the time its turn
// comes. A shorter list is in that cache already, and its walk asks for nothing.
constexpr size_t kFetchFrom = 256;
/// How far ahead: a list that the last cache holds waits on it, one that is
/// longer waits on memory, which takes longer to answer.
constexpr size_t kMemoryFrom = 32768;
inline size_t aheadFor(size_t n) { return n >= kMemoryFrom ? 64 : 16; }
constexpr size_t kListRoom = 64;
/// Drawing: the buckets long enough for their usual sprites to go in a loop of their own.
constexpr size_t kPlainFrom = 16;
/// Drawing: a room with no more drawables than this draws from one list in order.
constexpr size_t kFlatMost = 256;
/// For walks that run handlers: the first two lines (an instance's own
/// fields begin in the second).
inline void prefetch(const Instance* in) {
  __builtin_prefetch(in);
  __builtin_prefetch(reinterpret_cast<const char*>(in) + 64);
}
/// For walks that read only what every instance has in its first line.
inline void prefetchFirstLine(const Instance* in) { __builtin_prefetch(in); }

/// Calls walk(std::true_type) for a list long enough to ask ahead in,
/// walk(std::false_type) otherwise: two loops, neither asking each turn.
template <class Walk>
decltype(auto) byLength(size_t n, Walk&& walk) {
  return n >= kFetchFrom ? walk(std::true_type{}) : walk(std::false_type{});
}

/// Calls visit(in) for each instance of v in order, asking ahead in a long
/// list. Visit may write over entries it has passed, not grow or shrink v.
template <class Visit>
void walkAhead(const std::vector<Instance*>& v, Visit&& visit) {
  const size_t n = v.size();
  byLength(n, [&](auto far) {
    const size_t ahead = aheadFor(n);
    for (size_t i = 0; i < n; ++i) {
      if constexpr (far) {
        if (i + ahead < n) prefetchFirstLine(v[i + ahead]);
      }
      visit(v[i]);
    }
  });
}

// What a kind does beyond the handlers every kind has.
bool drawsItself(const Kind& k) { return k.drawsItself; }
bool hearsAnyPress(const Kind& k) { return k.hearsAnyPress; }

}  // namespace

// ---------------------------------------------------------------- Instance

void* Instance::operator new(size_t size) {
#if SKYSHOT_POOLED_INSTANCES
  return pool().take(size);
#else
  return ::operator new(size);
#endif
}

void Instance::operator delete(void* p, size_t size) {
#if SKYSHOT_POOLED_INSTANCES
  pool().give(p, size);
#else
  (void)size;
  ::operator delete(p);
#endif
}

const Kind& Instance::kind() const { return world_->registry_.at(kindId_); }

Handle Instance::handle() const {
  return world_ ? Handle{slot_, world_->slots_[slot_].generation} : Handle{};
}

std::string_view Instance::object() const { return kind().name; }

void Instance::setHeading(double speed, double directionDegrees) {
  // Exact for the headings the game uses (multiples of 90 degrees).
  double d = directionDegrees;
  if (!(d >= 0 && d < 360)) {  // fmod would give it back as it is
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
  }
  double c, s;
  if (d == 0) {
    c = 1, s = 0;
  } else if (d == 90) {
    c = 0, s = 1;
  } else if (d == 180) {
    c = -1, s = 0;
  } else if (d == 270) {
    c = 0, s = -1;
  } else {
    const double rad = d * 3.14159265358979323846 / 180.0;
    c = std::cos(rad), s = std::sin(rad);
  }
  dx_ = speed * c;
  dy_ = -speed * s;
  if ((dx_ != 0 || dy_ != 0) && !isMoving()) startMoving();
}

void Instance::startMoving() {
  if (world_) world_->startMoving(*this);  // otherwise its creation enlists it
}

void Instance::arm(int n, int frames) {
  if (world_) world_->arm(*this, n, frames);
}

int Instance::countdownLeft(int n) const { return world_ ? world_->countdownLeft(*this, n) : 0; }

// ---------------------------------------------------------------- World

World::World(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms,
             Globals globals)
    : platform_(platform),
      registry_(std::move(registry)),
      rooms_(std::move(rooms)),
      globals_(std::move(globals)),
      random_(seed) {
  rooms_.resolvePlacements(registry_);
  buckets_.resize(static_cast<size_t>(registry_.depthRanks()));
  liveRanks_.reserve(buckets_.size());
  byKind_.resize(registry_.size());
  // Room enough from the start for what a level holds, so that a room that
  // runs seldom meets a list that has to grow.
  for (auto& k : byKind_) k.reserve(kListRoom);
  for (auto& b : buckets_) b.reserve(4 * kListRoom);
  for (auto* v : {&list_, &steppers_, &last_, &movers_, &hiddenMovers_, &timed_, &overlappers_,
                  &pointed_, &released_, &timedLater_, &held_})
    v->reserve(4 * kListRoom);
  restUntil_.reserve(4 * kListRoom);
  restUntil_.push_back(0);  // the awake entry past the end
  slots_.reserve(4 * kListRoom);
  freeSlots_.reserve(4 * kListRoom);
  timers_.reserve(kListRoom);
  freeTimers_.reserve(kListRoom);
  kindTally_.resize(byKind_.size());
  rankTally_.resize(buckets_.size());
  kindsMet_.reserve(byKind_.size());
  ranksMet_.reserve(buckets_.size());
  for (size_t k = 0; k < registry_.size(); ++k) {
    const Kind& kind = registry_.at(static_cast<KindId>(k));
    const SpriteInfo* sprite = kind.sprite;
    // A press reaches a kind with a sprite and a press or release handler, or
    // one that hears every press, and a release only a kind with a sprite and
    // a release handler; for the others they would do nothing. Only the
    // kinds with an every-frame handler step, and only those with a sprite or
    // a draw handler are drawn.
    kindLists_.push_back({.steps = kind.stepsItself,
                          .last = kind.options.stepsLast,
                          .overlaps = kind.overlapPartner >= 0 && sprite,
                          .pointed = (sprite && kind.hearsPress) || hearsAnyPress(kind),
                          .released = sprite && kind.hearsRelease,
                          .drawn = sprite || drawsItself(kind),
                          .rank = static_cast<uint32_t>(kind.depthRank)});
    KindPress& kp = kindPresses_.emplace_back();
    hearsAnyPress_.push_back(hearsAnyPress(kind));
    KindSprite& ks = kindSprites_.emplace_back();
    if (!sprite) continue;
    kp.originX = sprite->originX;
    kp.originY = sprite->originY;
    kp.width = sprite->width;
    kp.height = sprite->height;
    ks.sprite = sprite->id;
    if (!sprite->files.empty()) ks.frames = static_cast<uint32_t>(sprite->files.size());
    ks.modulo = (ks.frames & (ks.frames - 1)) != 0;
    ks.mask = ks.modulo ? 0 : ks.frames - 1;
  }
  partners_.resize(registry_.size());
  drawGates_.resize(registry_.size());
  for (size_t k = 0; k < registry_.size(); ++k) {
    const Kind& kind = registry_.at(static_cast<KindId>(k));
    const KindOptions::DrawsWhile& gate = kind.options.drawsWhile;
    if (gate.variable.empty()) continue;
    drawGates_[k] = {.variable = globals_.find(gate.variable), .equals = gate.equals};
    if (!drawGates_[k].variable) {
      std::fprintf(stderr,
                   "skyshot: object '%s' draws while '%s' is set, which is no game-wide variable\n",
                   kind.name.c_str(), gate.variable.c_str());
      std::abort();
    }
  }
  std::vector<std::pair<KindId, size_t>> watched;  // kind, its variable's first byte in globals_
  for (size_t k = 0; k < registry_.size(); ++k) {
    const Kind& kind = registry_.at(static_cast<KindId>(k));
    if (kind.options.wakesOn.empty()) continue;
    const Number* variable = globals_.find(kind.options.wakesOn);
    if (!variable) {
      std::fprintf(stderr, "skyshot: object '%s' wakes on '%s', which is no game-wide variable\n",
                   kind.name.c_str(), kind.options.wakesOn.c_str());
      std::abort();
    }
    watched.emplace_back(kind.id, static_cast<size_t>(reinterpret_cast<const char*>(variable) -
                                                      reinterpret_cast<const char*>(globals_.data())));
  }
  if (!watched.empty()) {
    auto [first, last] = std::minmax_element(watched.begin(), watched.end(),
                                             [](auto& a, auto& b) { return a.second < b.second; });
    watchFrom_ = first->second;
    watchSeen_.resize((last->second - watchFrom_) / sizeof(Number) + 1);
    std::memcpy(watchSeen_.data(), reinterpret_cast<const char*>(globals_.data()) + watchFrom_,
                watchSeen_.size() * sizeof(Number));
    for (auto [kind, at] : watched) watches_.push_back({kind, (at - watchFrom_) / sizeof(Number)});
  }
  for (size_t k = 0; k < registry_.size(); ++k)
    if (registry_.at(static_cast<KindId>(k)).isOverlapPartner)
      partnerKinds_.push_back(static_cast<KindId>(k));
  const Manifest* manifest = registry_.manifest();
  for (int i = 0; i < rooms_.size(); ++i)
    backgrounds_.push_back(manifest ? manifest->idOf(rooms_.byIndex(i).background) : kNoSprite);
}

World::~World() { clearRoom(); }

std::string_view World::roomName() const {
  return room_ < 0 ? std::string_view{} : std::string_view(rooms_.byIndex(room_).name);
}

Instance& World::create(const Kind& kind, double x, double y) {
  Instance* in = kind.make().release();  // owned by the world until it is compacted away
  in->kindId_ = kind.id;
  in->world_ = this;
  in->x = x;
  in->y = y;
  in->serial_ = nextSerial_++;
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[slot].instance = in;
  in->slot_ = slot;
  const KindLists& lists = kindLists_[static_cast<size_t>(kind.id)];
  in->setFlag(Instance::kStepsLast, lists.last);
  in->setFlag(Instance::kDrawsItself, drawsItself(kind));
  if (holding_) {
    // Made while a step goes on: it was not there, so not active, when it began.
    in->setFlag(Instance::kHeld, true);
    held_.push_back(in);
  }
  list_.push_back(in);
  byKind_[static_cast<size_t>(kind.id)].push_back(in);
  slots_[slot].stepper = UINT32_MAX;
  if (lists.steps) {
    slots_[slot].stepper = static_cast<uint32_t>(steppers_.size());
    steppers_.push_back(in);
    restUntil_.push_back(0);  // the entry past the end becomes its own, awake
  }
  if (lists.last) last_.push_back(in);
  if (lists.overlaps) overlappers_.push_back(in);
  if (lists.pointed) pointed_.push_back(in);
  if (lists.released) released_.push_back(in);
  if (lists.drawn) {
    std::vector<Instance*>& bucket = buckets_[lists.rank];
    if (bucket.empty()) ranksChanged_ = true;
    drawOrderStale_ = true;
    bucket.push_back(in);
    ++drawnEntries_;
  }
  if ((in->dx_ != 0 || in->dy_ != 0) && !in->isMoving()) startMoving(*in);  // set while being made
  in->create(*this);
  return *in;
}

namespace {

// Puts `in` into v, which is in creation order, at its place: the usual
// newcomer is the newest and goes last.
void insertInOrder(std::vector<Instance*>& v, Instance* in, uint64_t serial) {
  auto at = v.end();
  if (!v.empty() && v.back()->serial() > serial)
    at = std::lower_bound(v.begin(), v.end(), serial,
                          [](const Instance* a, uint64_t s) { return a->serial() < s; });
  v.insert(at, in);
}

}  // namespace

void World::startMoving(Instance& in) {
  in.setFlag(Instance::kMoving, true);
  insertInOrder(movers_, &in, in.serial_);
  if (!kindLists_[static_cast<size_t>(in.kindId_)].drawn) insertInOrder(hiddenMovers_, &in, in.serial_);
}

void World::arm(Instance& in, int n, int frames) {
  auto i = static_cast<size_t>(n);
  if (frames < 1) frames = 1;
  int32_t& index = in.timers_;
  if (index < 0) {
    if (!freeTimers_.empty()) {
      index = freeTimers_.back();
      freeTimers_.pop_back();
      timers_[static_cast<size_t>(index)] = {};
    } else {
      index = static_cast<int32_t>(timers_.size());
      timers_.emplace_back();
    }
  }
  Timers& t = timers_[static_cast<size_t>(index)];
  // Out of the list of timed instances, it took no turns; in it, its age is
  // brought up to date with the turns of the steps passed over.
  if (!in.isTimed()) t.from = skipped_;
  catchUp(in, t);
  // The frame of arming never counts: armed before the instance's turn in
  // this frame, the turn to come is taken back from it when it comes. It
  // fires in the step `frames` frames on, and the step looks from then.
  t.firesAt[i] = t.age + static_cast<uint64_t>(frames);
  dueFrame_ = std::min(dueFrame_, frame_ + static_cast<uint64_t>(frames));
  // Whether or not its turn is still to come in this frame: if it is not,
  // the next turn is in a later frame, which drops what is pending.
  t.armedIn[i] = frame_;
  if (t.pendingFrame != frame_) t.pending = 0;
  t.pendingFrame = frame_;
  t.pending = static_cast<uint16_t>(t.pending | (1U << n));
  t.soonest = std::min(t.soonest, t.firesAt[i]);
  t.running = static_cast<uint16_t>(t.running | (1U << n));
  if (!in.isTimed()) {
    in.setFlag(Instance::kTimed, true);
    if (countingDown_)
      timedLater_.push_back(&in);  // the walk goes over the list as it was
    else
      insertInOrder(timed_, &in, in.serial_);
  }
}

int World::countdownLeft(const Instance& in, int n) const {
  const int32_t index = in.timers_;
  if (index < 0) return 0;
  const Timers& t = timers_[static_cast<size_t>(index)];
  if (!(t.running & (1U << n))) return 0;
  return static_cast<int>(t.firesAt[static_cast<size_t>(n)] - ageOf(in, t));
}

uint64_t World::ageOf(const Instance& in, const Timers& t) const {
  // A live instance took the turns of the countdown steps passed over since
  // its age was last brought up to date; any other has its age as it was.
  return t.age + (in.live() ? skipped_ - t.from : 0);
}

void World::catchUp(const Instance& in, Timers& t) {
  t.age = ageOf(in, t);
  t.from = skipped_;
}

void World::remove(Instance& in) {
  if (in.removed()) return;
  if (in.isTimed()) catchUp(in, timers_[static_cast<size_t>(in.timers_)]);  // its age stands from now
  in.setFlag(Instance::kRemoved, true);
  ++removedCount_;
  // Until the lists are gathered up, the every-frame walk passes over it as
  // over one at rest.
  if (uint64_t* r = restOf(in)) *r = kUntilWoken;
}

void World::remove(Handle h) {
  if (Instance* in = get(h)) remove(*in);
}

Instance* World::get(Handle h) const {
  if (!h.isValid() || h.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[h.slot];
  if (s.generation != h.generation || !s.instance || s.instance->removed()) return nullptr;
  return s.instance;
}

void World::removeAll(const Kind& kind) {
  forEachActive(kind, [this](Instance& in) { remove(in); });
}

void World::setActive(Instance& in, bool active) {
  if (holding_ && !in.isHeld()) {
    in.setFlag(Instance::kHeld, true);
    in.setFlag(Instance::kActiveHeld, in.active());
    held_.push_back(&in);
  }
  if (in.isTimed() && active != in.active()) {
    // Its age takes no turns while it is frozen.
    Timers& t = timers_[static_cast<size_t>(in.timers_)];
    catchUp(in, t);
    if (active && t.running != 0) {
      // Thawed before its turn in a countdown step under way, it takes that
      // turn too: the step of this frame might be the one it fires in.
      const uint64_t left = t.soonest > t.age ? t.soonest - t.age : 1;
      dueFrame_ = std::min(dueFrame_, frame_ + left - 1);
    }
  }
  in.setFlag(Instance::kActive, active);
}

[[gnu::always_inline]] inline void World::holdActive() { holding_ = true; }

[[gnu::always_inline]] inline void World::releaseActive() {
  for (Instance* in : held_) in->setFlag(Instance::kHeld, false);
  held_.clear();
  holding_ = false;
}

void World::freezeAll(const Instance* caller) {
  for (Instance* in : list_)
    if (in != caller && in->active()) setActive(*in, false);
}

void World::thaw(const Kind& kind) {
  for (Instance* in : byKind_[static_cast<size_t>(kind.id)])
    if (!in->active()) setActive(*in, true);
}

void World::thawAll() {
  for (Instance* in : list_)
    if (!in->active()) setActive(*in, true);
}

void World::gotoRoom(RoomId room) {
  switch_ = Switch::To;
  switchTarget_ = room.index;
}

void World::gotoNext() {
  switch_ = Switch::To;
  switchTarget_ = (room_ + 1) % rooms_.size();  // the order wraps, so there is always a next room
}

void World::gotoPrevious() {
  switch_ = Switch::To;
  switchTarget_ = (room_ + rooms_.size() - 1) % rooms_.size();
}

void World::restartRoom() {
  switch_ = Switch::To;
  switchTarget_ = room_;
}

void World::drawNumber(double x, double y, Number n) {
  char digits[24];  // any 64-bit number with its sign
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  drawText(x, y, std::string_view(digits, static_cast<size_t>(end - digits)));
}

int World::count(const Kind& kind) const {
  int n = 0;
  for (const Instance* in : byKind_[static_cast<size_t>(kind.id)])
    if (!in->removed()) ++n;
  return n;
}

const Instance* World::firstActive(const Kind& kind) const {
  for (const Instance* in : byKind_[static_cast<size_t>(kind.id)])
    if (in->live()) return in;
  return nullptr;
}

bool World::hits(const Instance& in, double px, double py) { return hitBy(in, in.kind().sprite, px, py); }

bool World::hitBy(const Instance& in, const SpriteInfo* s, double px, double py) {
  return s && inBox(in, s->originX, s->originY, s->width, s->height, at(px, py));
}

// ---------------------------------------------------------------- Rooms

void World::clearRoom() {
  for (Instance* in : list_) delete in;
  list_.clear();
  for (auto& k : byKind_) k.clear();
  for (auto& b : buckets_) b.clear();
  ranksChanged_ = true;
  drawOrderStale_ = true;
  drawnEntries_ = 0;
  steppers_.clear();
  restUntil_.assign(1, 0);
  last_.clear();
  movers_.clear();
  hiddenMovers_.clear();
  timed_.clear();
  overlappers_.clear();
  pointed_.clear();
  released_.clear();
  timers_.clear();
  dueFrame_ = 0;
  freeTimers_.clear();
  removedCount_ = 0;
  for (Slot& s : slots_) {
    if (s.instance) ++s.generation;
    s.instance = nullptr;
  }
  freeSlots_.clear();
  for (uint32_t i = static_cast<uint32_t>(slots_.size()); i-- > 0;) freeSlots_.push_back(i);
}

bool World::startRoom(std::string_view name) {
  int i = rooms_.indexOf(name);
  if (i < 0) return false;
  switch_ = Switch::To;
  switchTarget_ = i;
  performSwitch();
  return true;
}

void World::performSwitch() {
  // A room start may itself ask for a switch; follow a few, never forever.
  for (int hops = 0; switchPending() && hops < 8; ++hops) {
    switch_ = Switch::None;
    clearRoom();
    room_ = switchTarget_;
    const RoomDef& room = rooms_.byIndex(room_);
    platform_.trace->room(room.name);
    if (roomStartHook_) roomStartHook_();
    for (const Placement& p : room.placed) create(*p.kind, p.x, p.y);
    for (const auto& step : room.creationStep) step(*this);
    compactIfWorthIt();
  }
  switch_ = Switch::None;
}

[[gnu::always_inline]] inline void World::compactIfWorthIt() {
  // Removed instances are skipped by every walk; gather them up once they
  // make a quarter of the room, so that a frame with a removal costs no pass.
  if (removedCount_ == 0) return;
  if (removedCount_ * 4 < list_.size()) return;
  compact();
}

void World::compact() {
  // Every list holds its instances in creation order, as list_ does, and which
  // ones an instance is in follows from its kind and its flags: one walk over
  // list_ looks at each instance once and writes every list anew in place,
  // without those removed (and without movers at rest, and timed instances
  // with no countdown running). Reading each list for its own sweep would
  // fetch each instance once per list.
  const uint64_t round = ++compactions_;
  kindsMet_.clear();
  ranksMet_.clear();
  auto meet = [round](Tally& t, std::vector<uint32_t>& met, size_t id) -> Tally& {
    if (t.round != round) {
      t = {.round = round};
      met.push_back(static_cast<uint32_t>(id));
    }
    return t;
  };
  size_t kept = 0, steps = 0, last = 0, overlaps = 0, pointed = 0, released = 0, timed = 0,
         moving = 0, hidden = 0;
  size_t stepsMet = 0;  // steppers met so far, removed ones too: the entry of the one at hand
#ifndef NDEBUG
  // Debug builds check that each list's next entry is the instance at hand,
  // as it must be if the list is in creation order.
  size_t readSteps = 0, readLast = 0, readOverlaps = 0, readPointed = 0, readReleased = 0,
         readTimed = 0, readMoving = 0, readHidden = 0;
  auto isNext = [](const std::vector<Instance*>& v, size_t& read, const Instance* in) {
    assert(read < v.size() && v[read] == in && "a list out of creation order");
    ++read;
  };
#endif
  // Inlined into the walk, so that the counts stay in registers.
  walkAhead(list_, [&](Instance* in) __attribute__((always_inline)) {
    const auto k = static_cast<size_t>(in->kindId_);
    const KindLists& lists = kindLists_[k];
    Tally& ofKind = meet(kindTally_[k], kindsMet_, k);
    Tally* ofRank = lists.drawn ? &meet(rankTally_[lists.rank], ranksMet_, lists.rank) : nullptr;
#ifndef NDEBUG
    isNext(byKind_[k], ofKind.read, in);
    if (lists.steps) isNext(steppers_, readSteps, in);
    if (lists.last) isNext(last_, readLast, in);
    if (lists.overlaps) isNext(overlappers_, readOverlaps, in);
    if (lists.pointed) isNext(pointed_, readPointed, in);
    if (lists.released) isNext(released_, readReleased, in);
    if (ofRank) isNext(buckets_[lists.rank], ofRank->read, in);
    if (in->isTimed()) isNext(timed_, readTimed, in);
    if (in->isMoving()) isNext(movers_, readMoving, in);
    if (in->isMoving() && !lists.drawn) isNext(hiddenMovers_, readHidden, in);
#endif
    const size_t stepper = lists.steps ? stepsMet++ : 0;
    if (in->removed()) {
      Slot& s = slots_[in->slot_];
      s.instance = nullptr;
      ++s.generation;
      freeSlots_.push_back(in->slot_);
      if (in->timers_ >= 0) freeTimers_.push_back(in->timers_);
      delete in;
      return;
    }
    list_[kept++] = in;
    byKind_[k][ofKind.kept++] = in;
    if (lists.steps) {
      // What its rest was moves with it; an entry is never written before it is read.
      restUntil_[steps] = restUntil_[stepper];
      slots_[in->slot_].stepper = static_cast<uint32_t>(steps);
      steppers_[steps++] = in;
    }
    if (lists.last) last_[last++] = in;
    if (lists.overlaps) overlappers_[overlaps++] = in;
    if (lists.pointed) pointed_[pointed++] = in;
    if (lists.released) released_[released++] = in;
    if (ofRank) buckets_[lists.rank][ofRank->kept++] = in;
    if (in->isTimed()) {
      if (timers_[static_cast<size_t>(in->timers_)].running != 0)
        timed_[timed++] = in;
      else
        in->setFlag(Instance::kTimed, false);
    }
    if (in->isMoving()) {
      if (in->dx_ != 0 || in->dy_ != 0) {
        movers_[moving++] = in;
        if (!lists.drawn) hiddenMovers_[hidden++] = in;
      } else {
        in->setFlag(Instance::kMoving, false);
      }
    }
  });
#ifndef NDEBUG
  assert(readSteps == steppers_.size() && readLast == last_.size() &&
         readOverlaps == overlappers_.size() && readPointed == pointed_.size() &&
         readReleased == released_.size() && readTimed == timed_.size() &&
         readMoving == movers_.size() && readHidden == hiddenMovers_.size() &&
         "a list holds an instance list_ does not");
  for (size_t k = 0; k < byKind_.size(); ++k)
    assert((kindTally_[k].round == round ? kindTally_[k].read : 0) == byKind_[k].size());
  for (size_t r = 0; r < buckets_.size(); ++r)
    assert((rankTally_[r].round == round ? rankTally_[r].read : 0) == buckets_[r].size());
#endif
  list_.resize(kept);
  for (uint32_t k : kindsMet_) byKind_[k].resize(kindTally_[k].kept);
  drawnEntries_ = 0;
  drawOrderStale_ = drawOrderStale_ || !ranksMet_.empty();
  for (uint32_t r : ranksMet_) {
    buckets_[r].resize(rankTally_[r].kept);
    drawnEntries_ += rankTally_[r].kept;
    ranksChanged_ = ranksChanged_ || buckets_[r].empty();
  }
  steppers_.resize(steps);
  restUntil_.resize(steps + 1);
  restUntil_[steps] = 0;
  last_.resize(last);
  overlappers_.resize(overlaps);
  pointed_.resize(pointed);
  released_.resize(released);
  timed_.resize(timed);
  movers_.resize(moving);
  hiddenMovers_.resize(hidden);
  removedCount_ = 0;
}

// ---------------------------------------------------------------- The frame

void World::runFrame() {
  ++frame_;
  // Each step stops at once when a handler asks for a room switch; the switch
  // is made after that handler has run to its end, then the new room is drawn.
  stepCountdowns();
  if (!switchPending()) stepPointer();
  if (!switchPending()) stepEveryFrame();
  // With no overlap partner about, the overlap step does nothing, and motion
  // is made in the same walk as the drawing (everyone moves before any
  // handler could look).
  bool moveWhileDrawing = false;
  if (!switchPending()) {
    gatherPartners();
    if (anyPartner_) {
      stepMotion();
      stepOverlap();
    } else {
      moveWhileDrawing = true;
    }
  }
  input_.clear();
  if (switchPending()) {
    performSwitch();
    moveWhileDrawing = false;
  }
  compactIfWorthIt();
  drawFrame(moveWhileDrawing);
}

[[gnu::always_inline]] inline void World::stepCountdowns() {
  // In most frames no countdown is due: the step is passed over, and each
  // instance that was live takes its turn all the same, counted the next
  // time its age is looked at.
  if (frame_ < dueFrame_) {
    ++skipped_;
    return;
  }
  // An instance made or armed in this frame waits for the next one anyway, so
  // the instances with countdowns at the start are all: one that gets its
  // first countdown meanwhile joins the list when the step is over.
  dueFrame_ = UINT64_MAX;  // the walk and arming meanwhile find it again
  countingDown_ = true;
  walkCountdowns();
  countingDown_ = false;
  for (Instance* in : timedLater_) insertInOrder(timed_, in, in->serial_);
  timedLater_.clear();
}

[[gnu::always_inline]] inline void World::walkCountdowns() {
  // In creation order.
  const uint64_t frame = frame_, skipped = skipped_;
  Instance* const* const timed = timed_.data();
  const size_t count = timed_.size();
  Timers* table = timers_.data();  // a handler may make it grow
  uint64_t due = UINT64_MAX;
  for (size_t i = 0; i < count; ++i) {
    Instance* in = timed[i];
    if (!in->live()) continue;
    // Its turn: one more active frame, but not for a countdown armed earlier
    // in this frame.
    const auto t = static_cast<size_t>(in->timers_);
    Timers* timers = table + t;
    if (timers->pending != 0) {
      if (timers->pendingFrame == frame)
        for (unsigned bits = timers->pending; bits != 0; bits &= bits - 1)
          ++timers->firesAt[static_cast<size_t>(std::countr_zero(bits))];
      timers->pending = 0;
    }
    // With the turns of the steps passed over since it was last looked at.
    const uint64_t age = timers->age += skipped - timers->from + 1;
    timers->from = skipped;
    if (age < timers->soonest) {
      due = std::min(due, frame + (timers->soonest - age));
      continue;
    }
    // Walk the countdowns that were running when this instance's turn came,
    // lowest number first; one armed meanwhile waits for the next frame anyway.
    // Only a handler can freeze or remove the instance, or grow the table.
    const unsigned running = timers->running;
    for (unsigned bits = running; bits != 0; bits &= bits - 1) {
      const int n = std::countr_zero(bits);
      auto k = static_cast<size_t>(n);
      if (timers->firesAt[k] > age) continue;
      timers->running = static_cast<uint16_t>(timers->running & ~(1U << n));
      in->countdown(*this, n);
      if (switchPending()) {
        dueFrame_ = 0;  // the next room's step walks
        return;
      }
      table = timers_.data();
      timers = table + t;
      if (in->removed()) break;
      if (!in->active()) {
        // Frozen by its own handler: the countdowns after this one did not
        // count this frame (but for one armed in it, which never counts it).
        for (unsigned rest = bits & (bits - 1) & timers->running; rest != 0; rest &= rest - 1) {
          const auto m = static_cast<size_t>(std::countr_zero(rest));
          if (timers->armedIn[m] != frame) ++timers->firesAt[m];
        }
        break;
      }
    }
    uint64_t soonest = UINT64_MAX;
    for (unsigned bits = timers->running; bits != 0; bits &= bits - 1)
      soonest = std::min(soonest, timers->firesAt[static_cast<size_t>(std::countr_zero(bits))]);
    timers->soonest = soonest;
    if (soonest != UINT64_MAX) due = std::min(due, frame + (soonest > age ? soonest - age : 1));
  }
  dueFrame_ = std::min(dueFrame_, due);
}

[[gnu::always_inline]] inline void World::stepPointer() {
  if (input_.empty()) return;
  // Delivered to the instances a press can reach that were active when the
  // step began: one frozen by another's handler still gets the press, one
  // thawed or created does not. A release walks only the kinds that hear it.
  holdActive();
  const size_t pressEnd = pointed_.size(), releaseEnd = released_.size();
  constexpr uint8_t kPlain = Instance::kRemoved | Instance::kHeld | Instance::kActive;
  auto reached = [](const Instance* in) {
    return (in->flags_ & kPlain) == Instance::kActive || (!in->removed() && wasActive(*in));
  };
  const KindPress* const presses = kindPresses_.data();
  for (const Pointer& p : input_) {
    const At point = at(p.x, p.y);
    if (p.press) {
      for (size_t i = 0; i < pressEnd; ++i) {
        Instance* in = pointed_[i];
        if (!reached(in)) continue;
        const auto k = static_cast<size_t>(in->kindId_);
        if (hitBox(*in, presses[k], point)) {
          in->press(*this);
          if (switchPending()) break;
          if (in->removed()) continue;
        }
        if (hearsAnyPress_[k]) {
          in->anyPress(*this);
          if (switchPending()) break;
        }
      }
    } else {
      for (size_t i = 0; i < releaseEnd; ++i) {
        Instance* in = released_[i];
        if (!reached(in)) continue;
        if (hitBox(*in, presses[static_cast<size_t>(in->kindId_)], point)) {
          in->release(*this);
          if (switchPending()) break;
        }
      }
    }
    if (switchPending()) break;
  }
  releaseActive();
}

[[gnu::always_inline]] inline void World::stepEveryFrame() {
  // In creation order; kinds that step last go in a second pass, also in
  // creation order, followed by the instances made since the first pass
  // ended. Instances created meanwhile are appended and take part. Only the
  // kinds with an every-frame handler are walked: for the others it does
  // nothing; a resting instance is passed over without a look at it.
  wakeWatchers();
  constexpr uint8_t kAsked = Instance::kStepsLast | Instance::kActive | Instance::kRemoved;
  const uint64_t frame = frame_;
  const bool switched = byLength(steppers_.size(), [&](auto far) {
    const size_t ahead = aheadFor(steppers_.size());
    for (size_t i = 0; i < steppers_.size(); ++i) {
      // Resting ones are passed over in a loop of their own, which the awake
      // entry past the end stops: nothing runs there that could change the lists.
      for (const uint64_t* rest = restUntil_.data(); rest[i] > frame;) ++i;
      if (i == steppers_.size()) return false;
      if constexpr (far) {  // for one that will step (as far as can be told now)
        if (const size_t next = i + ahead; next < steppers_.size() && restUntil_[next] <= frame)
          prefetch(steppers_[next]);
      }
      Instance* in = steppers_[i];
      if ((in->flags_ & kAsked) != Instance::kActive) continue;  // active, not removed, steps now
      in->step(*this);
      if (switchPending()) return true;
    }
    return false;
  });
  if (switched) return;
  const size_t firstPassEnd = steppers_.size();
  const size_t lastEnd = last_.size();  // later ones were made after the first pass
  for (size_t i = 0; i < lastEnd; ++i) {
    Instance* in = last_[i];
    if (!in->live()) continue;
    in->step(*this);
    if (switchPending()) return;
  }
  for (size_t i = firstPassEnd; i < steppers_.size(); ++i) {
    Instance* in = steppers_[i];
    if (!in->live() || restUntil_[i] > frame) continue;
    in->step(*this);
    if (switchPending()) return;
  }
}

[[gnu::always_inline]] inline void World::wakeWatchers() {
  if (watches_.empty()) return;
  const char* now = reinterpret_cast<const char*>(globals_.data()) + watchFrom_;
  const size_t bytes = watchSeen_.size() * sizeof(Number);
  if (std::memcmp(now, watchSeen_.data(), bytes) == 0) return;  // the usual frame
  for (const Watch& w : watches_) {
    Number value;
    std::memcpy(&value, now + w.at * sizeof(Number), sizeof value);
    if (value != watchSeen_[w.at]) wakeAll(registry_.at(w.kind));
  }
  std::memcpy(watchSeen_.data(), now, bytes);
}

uint64_t* World::restOf(const Instance& in) {
  // None for one made outside this world, or one with no every-frame handler.
  if (in.world_ != this) return nullptr;
  const uint32_t stepper = slots_[in.slot_].stepper;
  if (stepper == UINT32_MAX) return nullptr;
  assert(steppers_[stepper] == &in);
  return &restUntil_[stepper];
}

void World::rest(Instance& in, uint64_t until) {
  if (in.flags_ & (Instance::kStepsLast | Instance::kRemoved)) return;
  if (uint64_t* r = restOf(in)) *r = until;
}

void World::wake(const Instance& in) {
  if (in.removed()) return;  // passed over until the lists are gathered up
  if (uint64_t* r = restOf(in)) *r = 0;
}

void World::wakeAll(const Kind& kind) {
  for (const Instance* in : byKind_[static_cast<size_t>(kind.id)]) wake(*in);
}

[[gnu::always_inline]] inline void World::stepMotion() {
  walkAhead(movers_, [](Instance* in) {
    if (!in->live()) return;
    in->x += in->dx_;
    in->y += in->dy_;
  });
}

[[gnu::always_inline]] inline void World::gatherPartners() {
  // The active instances of the kinds that are someone's partner, before
  // motion (motion changes where they are, not who they are).
  anyPartner_ = false;
  for (KindId k : partnerKinds_) {
    std::vector<Instance*>& active = partners_[static_cast<size_t>(k)];
    active.clear();
    for (Instance* in : byKind_[static_cast<size_t>(k)])
      if (in->live()) active.push_back(in);
    anyPartner_ = anyPartner_ || !active.empty();
  }
}

[[gnu::always_inline]] inline void World::stepOverlap() {
  // With no partner active, nobody overlaps anything.
  if (!anyPartner_) return;
  const size_t n = overlappers_.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* a = overlappers_[i];
    if (!a->live()) continue;
    const Kind& ka = registry_.at(a->kindId_);
    const KindId partner = ka.overlapPartner;
    const SpriteInfo& sa = *ka.sprite;
    const double al = a->x - sa.originX * a->scale, at = a->y - sa.originY * a->scale;
    const double ar = al + sa.width * a->scale, ab = at + sa.height * a->scale;
    for (Instance* b : partners_[static_cast<size_t>(partner)]) {
      const SpriteInfo* spriteB = registry_.at(b->kindId_).sprite;
      if (!b->live() || !spriteB || b == a) continue;
      const SpriteInfo& sb = *spriteB;
      const double bl = b->x - sb.originX * b->scale, bt = b->y - sb.originY * b->scale;
      const double br = bl + sb.width * b->scale, bb = bt + sb.height * b->scale;
      if (al < br && bl < ar && at < bb && bt < ab) {
        a->overlap(*this, *b);
        if (switchPending()) return;
        if (!a->live()) break;
      }
    }
  }
}

[[gnu::always_inline]] inline void World::drawFrame(bool moveFirst) {
  picture_.clear();
  if (room_ >= 0) picture_.setBackground(backgrounds_[static_cast<size_t>(room_)]);
  // The instances active when drawing began, by depth, each depth in creation
  // order; one made by a draw handler was not, and shows from the next frame.
  holdActive();
  if (ranksChanged_) {
    liveRanks_.clear();
    for (size_t r = 0; r < buckets_.size(); ++r)
      if (!buckets_[r].empty()) liveRanks_.push_back(static_cast<uint32_t>(r));
    ranksChanged_ = false;
  }
  if (moveFirst)
    for (Instance* in : hiddenMovers_)
      if (in->live()) in->x += in->dx_, in->y += in->dy_;
  // Moving while drawing lasts until the first draw handler: the rest move
  // before it runs.
  bool moving = moveFirst;
  if (drawnEntries_ <= kFlatMost) {
    drawInOrder(moving);
    releaseActive();
    finishPicture();
    return;
  }
  const uint64_t frame = frame_;
  const KindSprite* const kindSprites = kindSprites_.data();
  // One run of sprite commands for every depth, broken only by draw handlers.
  // A run has room for every entry not yet passed: those made meanwhile count
  // too, so there is room enough even if they were drawn.
  DrawList::SpriteRun run = picture_.beginSprites(drawnEntries_);
  size_t passed = 0;  // entries of the depths drawn already
  for (size_t live = 0; live < liveRanks_.size(); ++live) {
    const size_t r = liveRanks_[live];
    const size_t end = buckets_[r].size();
    const size_t ahead = end >= kFetchFrom ? aheadFor(end) : 0;
    Instance* const* bucket = buckets_[r].data();
    // Any entry: passed over, drawn by its own handler or as a sprite.
    auto drawOne = [&](size_t i) __attribute__((always_inline)) {
      Instance* in = bucket[i];
      if (in->removed() || !wasActive(*in)) return;
      if (in->drawsItself()) {
        if (drawGates_[static_cast<size_t>(in->kindId_)].shut()) {  // it would draw nothing
          if (moving) in->x += in->dx_, in->y += in->dy_;
          return;
        }
        if (moving) {
          moveTheRest(live, i);
          moving = false;
        }
        picture_.endSprites(run);
        in->draw(*this);
        bucket = buckets_[r].data();  // the handler may have made one of this depth
        run = picture_.beginSprites(drawnEntries_ - passed - i - 1);
        return;
      }
      drawSprite(run, *in, kindSprites, frame, moving);
    };
    if (end < kPlainFrom) {
      for (size_t i = 0; i < end; ++i) drawOne(i);
    } else {
      // The usual sprites of a long bucket go in a loop of their own, up to
      // the first that is not.
      for (size_t i = 0;; ++i) {
        const DrawSprites::Drawn drawn =
            DrawSprites{bucket, end, ahead, kindSprites, frame}.plain(i, run, moving);
        i = drawn.next;
        run = drawn.run;
        if (i == end) break;
        if (drawn.unusual) {
          drawOne(i);
        } else {
          --i;  // that one is to draw, now with nothing to compare
        }
      }
    }
    passed += end;
  }
  picture_.endSprites(run);
  releaseActive();
  finishPicture();
}

template <bool kMoving, bool kFar, bool kCompare, bool kStream>
World::DrawSprites::Drawn World::DrawSprites::plainFrom(size_t i, DrawList::SpriteRun run) const {
  // In locals, which the commands' byte-sized stores cannot reach.
  Instance* const* const b = bucket;
  const size_t n = end, far = ahead;
  const KindSprite* const kinds = kindSprites;
  const uint64_t now = frame;
  for (; i < n; ++i) {
    if constexpr (kFar) {
      if (i + far < n) prefetchFirstLine(b[i + far]);
    }
    Instance* in = b[i];
    if (const uint8_t f = in->flags_; (f & kAsked) != Instance::kActive) {
      if (f & Instance::kRemoved) continue;
      break;
    }
    if constexpr (kMoving) {
      in->x += in->dx_;
      in->y += in->dy_;
    }
    const KindSprite& ks = kinds[static_cast<size_t>(in->kindId_)];
    if constexpr (kCompare) {
      run.sprite(ks.sprite, in->x, in->y, in->scale, in->packedTint(), ks.subimage(now, in->serial_),
                 in->serial_);
      if (run.differs()) return {i + 1, false, run};  // nothing to compare from here on
    } else if constexpr (kStream) {
      run.stream(ks.sprite, in->x, in->y, in->scale, in->packedTint(), ks.subimage(now, in->serial_),
                 in->serial_);
    } else {
      run.put(ks.sprite, in->x, in->y, in->scale, in->packedTint(), ks.subimage(now, in->serial_),
              in->serial_);
    }
  }
#if defined(__SSE2__)
  if constexpr (kStream) _mm_sfence();
#endif
  return {i, true, run};
}

World::DrawSprites::Drawn World::DrawSprites::plain(size_t i, DrawList::SpriteRun run,
                                                    bool moving) const {
  if (run.differs() && end >= kMemoryFrom)  // far more than the caches hold: streamed
    return moving ? plainFrom<true, true, false, true>(i, run)
                  : plainFrom<false, true, false, true>(i, run);
  if (run.differs())
    return moving ? (ahead ? plainFrom<true, true, false>(i, run) : plainFrom<true, false, false>(i, run))
                  : (ahead ? plainFrom<false, true, false>(i, run) : plainFrom<false, false, false>(i, run));
  return moving ? (ahead ? plainFrom<true, true, true>(i, run) : plainFrom<true, false, true>(i, run))
                : (ahead ? plainFrom<false, true, true>(i, run) : plainFrom<false, false, true>(i, run));
}

[[gnu::always_inline]] inline void World::drawInOrder(bool moving) {
  // A few dozen drawables in a dozen depths: one walk over them all costs less
  // than a loop per depth, and it is made anew only when one joins or the
  // buckets are gathered up (in a level, every few frames).
  if (drawOrderStale_) {
    drawOrder_.clear();
    for (const uint32_t r : liveRanks_)
      drawOrder_.insert(drawOrder_.end(), buckets_[r].begin(), buckets_[r].end());
    drawOrderStale_ = false;
  }
  const uint64_t frame = frame_;
  const KindSprite* const kindSprites = kindSprites_.data();
  // One made by a draw handler joins its bucket, not this walk, and shows
  // from the next frame.
  Instance* const* const order = drawOrder_.data();
  const size_t n = drawOrder_.size();
  DrawList::SpriteRun run = picture_.beginSprites(n);
  for (size_t i = 0; i < n; ++i) {
    Instance* in = order[i];
    if (const uint8_t f = in->flags_; (f & DrawSprites::kAsked) != Instance::kActive) {
      if (in->removed() || !wasActive(*in)) continue;
      if (in->drawsItself()) {
        if (drawGates_[static_cast<size_t>(in->kindId_)].shut()) {  // it would draw nothing
          if (moving) in->x += in->dx_, in->y += in->dy_;
          continue;
        }
        if (moving) {
          for (size_t j = i; j < n; ++j)
            if (Instance* m = order[j]; m->live()) m->x += m->dx_, m->y += m->dy_;
          moving = false;
        }
        picture_.endSprites(run);
        in->draw(*this);
        run = picture_.beginSprites(n - i - 1);
        continue;
      }
    }
    drawSprite(run, *in, kindSprites, frame, moving);
  }
  picture_.endSprites(run);
}

void World::moveTheRest(size_t live, size_t from) {
  for (size_t l = live; l < liveRanks_.size(); ++l) {
    const size_t r = liveRanks_[l];
    for (size_t i = l == live ? from : 0; i < buckets_[r].size(); ++i) {
      Instance* in = buckets_[r][i];
      if (!in->live()) continue;
      in->x += in->dx_;
      in->y += in->dy_;
    }
  }
}

[[gnu::always_inline]] inline void World::finishPicture() {
  if (picture_.differsFromLast() || pictureGeneration_ == 0) ++pictureGeneration_;
}

}  // namespace skyshot
