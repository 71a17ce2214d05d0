// The running game: the room and its instances, the frame with its five update
// steps and drawing, freezing, room switches, the draw state, the game-wide
// variables and the seeded random source. Handlers get the World and call the
// operations below; nothing here touches a device (that is the Platform's).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/globals.h"
#include "engine/instance.h"
#include "engine/number_text.h"
#include "engine/registry.h"
#include "engine/rooms.h"

namespace skyshot {

class World {
 public:
  /// A world of the game's kinds, rooms and game-wide variables (all 0).
  World(const Platform& platform, uint64_t seed, Registry registry, Rooms rooms, Globals globals);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Driving (shells, sim, tests) ----
  /// Starts a room now: placed instances, then the creation step. False when unknown.
  bool startRoom(std::string_view name);
  /// Queues pointer input for the next frame's pointer-input step.
  void queuePress(double x, double y) { input_.push_back({true, x, y}); }
  void queueRelease(double x, double y) { input_.push_back({false, x, y}); }
  /// One whole frame: countdowns, pointer input, every frame, motion, overlap; drawing.
  void runFrame();
  const DrawList& picture() const { return picture_; }
  /// Counts the pictures that differed from the one before: it goes up in a
  /// frame (or room start) whose drawing changed what is shown, and only then.
  uint64_t pictureGeneration() const { return pictureGeneration_; }

  // ---- Operations for handlers ----
  // Handlers name objects by their Kind and rooms by their RoomId, both
  // resolved once while the game is assembled (Registry::kind, Rooms::id).

  /// A new active instance; its creation handler runs before this returns.
  Instance& create(const Kind& kind, double x, double y);
  /// The instance runs no further handler and is no longer drawn; a handler
  /// that is running goes on to its end.
  void remove(Instance& instance);
  /// Removes the instance behind a handle, active or frozen, if it still lives.
  void remove(Handle handle);
  /// Removes every active instance of the object.
  void removeAll(const Kind& kind);
  /// Freezes every instance of the room but the caller (nullptr: all of them).
  void freezeAll(const Instance* caller);
  /// Makes every frozen instance of the object active.
  void thaw(const Kind& kind);
  /// Makes every frozen instance of the room active.
  void thawAll();
  /// Calls f on every active instance of the object, in creation order.
  template <class F>
  void forEachActive(const Kind& kind, F&& f) {
    const std::vector<Instance*>& ofKind = byKind_[static_cast<size_t>(kind.id)];
    for (size_t i = 0; i < ofKind.size(); ++i) {  // those made by f join in
      Instance* in = ofKind[i];
      if (in->live()) f(*in);
    }
  }
  /// The instance behind a handle, or nullptr once it is removed.
  Instance* get(Handle handle) const;

  /// Rests the instance: the every-frame step passes it over before frame
  /// `until` (as frame() counts), so that an instance whose every-frame
  /// handler has nothing to do for a while costs the step next to nothing.
  /// Only for an instance whose handler would do nothing meanwhile: it still
  /// moves, draws, hears presses and overlaps, and it must be woken when
  /// something its handler reads changes. A change of its kind's watched
  /// game-wide variable (KindOptions::wakesOn) wakes it by itself, as the
  /// every-frame step begins. Nothing for a kind that steps last.
  void rest(Instance& in, uint64_t until);
  /// A rest until woken.
  static constexpr uint64_t kUntilWoken = UINT64_MAX;
  /// Takes a resting instance up again: it steps at its next turn, in this
  /// frame's step if its turn is still to come.
  void wake(const Instance& in);
  /// Wakes every resting instance of the object.
  void wakeAll(const Kind& kind);

  /// Room switches, made once the asking handler has run to its end.
  void gotoRoom(RoomId room);
  void gotoNext();
  void gotoPrevious();
  void restartRoom();

  /// The draw state: it stays set across instances and frames.
  void setFont(std::string_view font) { font_ = font; }
  void setColor(Rgb c) { color_ = PackedTint(c); }
  void setAlpha(double a) { alpha_ = a; }
  std::string_view font() const { return font_; }
  /// Text with its top-left corner at (x, y), in the current draw state.
  void drawText(double x, double y, std::string_view text) {
    picture_.text(font_, text, x, y, color_, alpha_);
  }
  void drawNumber(double x, double y, Number n);
  /// As drawNumber(), with the number's text kept in `text` from frame to frame.
  void drawNumber(double x, double y, Number n, NumberText& text) { drawText(x, y, text.of(n)); }

  /// Plays sound n on the one music channel, stopping what plays.
  void playSound(int n) { platform_.audio->play(n); }
  /// A uniform whole number from 0 to n inclusive.
  int random(int n) { return random_.upTo(n); }

  /// Services the game assembly hands to its subsystems (the progress store),
  /// looked up by type. provide() keeps a pointer; the owner outlives the world.
  template <class T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T& service() const {
    return *static_cast<T*>(services_.at(std::type_index(typeid(T))));
  }

  /// Installs what runs at every room start, before the room's instances are
  /// placed (the game lets its progress store look at the file again there).
  void onRoomStart(std::function<void()> hook) { roomStartHook_ = std::move(hook); }

  Globals& g() { return globals_; }
  const Globals& g() const { return globals_; }
  const Platform& platform() const { return platform_; }

  // ---- Inspection ----
  /// Frames run since the program started.
  uint64_t frame() const { return frame_; }
  std::string_view roomName() const;
  const Registry& registry() const { return registry_; }
  const Rooms& rooms() const { return rooms_; }
  /// Calls f on every instance not removed, active or frozen, in update order.
  template <class F>
  void forEachInstance(F&& f) const {
    for (const Instance* in : list_)
      if (!in->removed()) f(*in);
  }
  /// Live instances (active or frozen) of the object.
  int count(const Kind& kind) const;
  /// The first active instance of the object, or nullptr.
  const Instance* firstActive(const Kind& kind) const;
  /// True when the point lies in the instance's hit area (its sprite box at its scale).
  static bool hits(const Instance& in, double px, double py);

 private:
  struct Pointer {
    bool press;
    double x, y;
  };
  enum class Switch : uint8_t { None, To };

  void stepCountdowns();
  void walkCountdowns();
  void stepPointer();
  void stepEveryFrame();
  void wakeWatchers();
  uint64_t* restOf(const Instance& in);  // its entry in restUntil_, if it has one
  void stepMotion();
  void gatherPartners();
  void stepOverlap();
  void drawFrame(bool moveFirst = false);
  void drawInOrder(bool moving);
  void moveTheRest(size_t live, size_t from);
  void compact();
  void compactIfWorthIt();
  void clearRoom();
  void holdActive();
  void releaseActive();
  /// Whether the instance was active when the step now running began (one
  /// made since then was not).
  static bool wasActive(const Instance& in) { return in.isHeld() ? in.activeHeld() : in.active(); }
  void setActive(Instance& in, bool active);
  void arm(Instance& in, int n, int frames);
  int countdownLeft(const Instance& in, int n) const;
  void startMoving(Instance& in);
  static bool hitBy(const Instance& in, const SpriteInfo* sprite, double px, double py);
  void finishPicture();
  bool switchPending() const { return switch_ != Switch::None; }
  void performSwitch();

  Platform platform_;
  Registry registry_;
  Rooms rooms_;
  std::vector<SpriteId> backgrounds_;  // each room's background, by room index
  Globals globals_;
  Random random_;

  friend class Instance;

  // Every instance in creation order, and lists by role, each in creation
  // order too. Which lists an instance is in follows from its kind (KindLists)
  // and, for movers_ and timed_, from its flags. Removed instances stay in
  // them, marked, until enough have gone to make a compaction pay.
  std::vector<Instance*> list_;
  std::vector<std::vector<Instance*>> byKind_;
  std::vector<Instance*> steppers_;    // kinds with an every-frame handler
  // By stepper: it is passed over in frames before this. One entry more, past
  // the end, is always 0 (awake), so that a walk over resting ones needs no
  // other end.
  std::vector<uint64_t> restUntil_;
  // The kinds whose resting instances wake when a game-wide variable changes.
  // The watched variables lie in one stretch of globals_, compared as a whole
  // with a copy of it as each every-frame step begins.
  struct Watch {
    KindId kind;
    size_t at;  // its variable's place in the stretch, in numbers
  };
  std::vector<Watch> watches_;
  size_t watchFrom_ = 0;          // the stretch's first byte in globals_
  std::vector<Number> watchSeen_;  // the stretch when the step last looked
  std::vector<Instance*> last_;        // kinds that step last
  std::vector<Instance*> movers_;      // instances whose velocity was set
  std::vector<Instance*> hiddenMovers_;  // those of them that draw nothing
  std::vector<Instance*> timed_;       // instances with a countdown running (or lately)
  std::vector<Instance*> overlappers_; // kinds with an overlap partner and a sprite
  std::vector<Instance*> pointed_;     // kinds with a sprite and a press or release handler, or any press
  std::vector<Instance*> released_;    // those of them with a release handler
  std::vector<std::vector<Instance*>> buckets_;  // drawables, by depth rank
  std::vector<uint32_t> liveRanks_;  // the depth ranks whose buckets hold an instance, in order
  bool ranksChanged_ = false;        // a bucket has filled or emptied since drawing last looked
  // A room of few drawables is drawn from one list of them all in drawing
  // order, made anew whenever an entry joins or the buckets are gathered up.
  std::vector<Instance*> drawOrder_;
  bool drawOrderStale_ = true;
  size_t drawnEntries_ = 0;          // in all the buckets
  size_t removedCount_ = 0;
  // The lists an instance of a kind joins when it is made, besides list_ and
  // its kind's own.
  struct KindLists {
    bool steps = false;     // steppers_
    bool last = false;      // last_
    bool overlaps = false;  // overlappers_
    bool pointed = false;   // pointed_
    bool released = false;  // released_
    bool drawn = false;     // buckets_[rank]; one not drawn joins hiddenMovers_ once it moves
    uint32_t rank = 0;
  };
  std::vector<KindLists> kindLists_;  // by kind
  // A compaction's count of what it keeps of a kind's list or a bucket (and
  // has read of it, for a debug build's check), for those it has met in the
  // current round: the others hold nothing and are left alone.
  struct Tally {
    uint64_t round = 0;
    size_t kept = 0;
    size_t read = 0;
  };
  std::vector<Tally> kindTally_, rankTally_;
  std::vector<uint32_t> kindsMet_, ranksMet_;
  uint64_t compactions_ = 0;

  // The twelve countdowns of an instance that has armed one. Rather than
  // counting each countdown down, the instance counts its own active turns in
  // the countdown step (age) and each countdown keeps the turn it fires on, so
  // that a turn with nothing due costs one comparison. An entry fills whole
  // cache lines, and finding one takes a shift.
  struct alignas(64) Timers {
    uint16_t running = 0;  // bit n: countdown n is on
    uint16_t pending = 0;  // armed in pendingFrame before the instance's turn came
    uint64_t age = 0;      // countdown turns taken while active
    uint64_t from = 0;     // skipped_ when age was last brought up to date
    uint64_t pendingFrame = UINT64_MAX;
    uint64_t soonest = UINT64_MAX;       // no running countdown fires before this turn
    std::array<uint64_t, kCountdowns> firesAt{};  // turn on which it fires
    std::array<uint64_t, kCountdowns> armedIn{};  // frame in which it was armed
  };
  std::vector<Timers> timers_;
  // The countdown step is passed over in frames before dueFrame_, when no
  // countdown can fire; skipped_ counts the steps passed over.
  uint64_t dueFrame_ = 0;
  uint64_t skipped_ = 0;
  uint64_t ageOf(const Instance& in, const Timers& t) const;
  void catchUp(const Instance& in, Timers& t);
  std::vector<int32_t> freeTimers_;

  struct Slot {
    Instance* instance = nullptr;
    uint32_t generation = 0;
    uint32_t stepper = UINT32_MAX;  // its entry in steppers_, if it has one
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  uint64_t nextSerial_ = 1;
  std::vector<Instance*> held_;  // instances whose state at the step's start is kept
  bool holding_ = false;

  int room_ = -1;
  Switch switch_ = Switch::None;
  int switchTarget_ = -1;
  uint64_t frame_ = 0;
  std::vector<Pointer> input_;

  std::string_view font_;
  PackedTint color_{kWhite};
  double alpha_ = 1;
  DrawList picture_;
  uint64_t pictureGeneration_ = 0;

  std::unordered_map<std::type_index, void*> services_;
  std::function<void()> roomStartHook_;

  // Scratch space reused every frame.
  std::vector<Instance*> timedLater_;  // given a first countdown while the countdowns ran
  bool countingDown_ = false;
  std::vector<std::vector<Instance*>> partners_;  // by kind: active overlap partners
  std::vector<KindId> partnerKinds_;
  bool anyPartner_ = false;
  // What drawing reads of a kind, in 16 bytes, so that finding a kind's entry
  // takes a shift.
  struct alignas(16) KindSprite {
    SpriteId sprite = kNoSprite;
    bool modulo = false;  // a number of frames that is not a power of two
    uint32_t frames = 1;  // animation frames of the sprite
    uint32_t mask = 0;    // frames - 1, for a number of frames that is a power of two
    /// Animation frames (wing beats) advance every 4 frames, each instance a
    /// little out of step with the others.
    int subimage(uint64_t frame, uint64_t serial) const {
      const uint64_t beat = (frame + serial * 3) / 4;
      return static_cast<int>(modulo ? beat % frames : beat & mask);
    }
  };
  // The usual sprites of a long bucket (active, not held, no draw handler of
  // their own), drawn in a loop of their own with what it reads in registers.
  struct DrawSprites {
    static constexpr uint8_t kAsked =
        Instance::kRemoved | Instance::kHeld | Instance::kDrawsItself | Instance::kActive;
    Instance* const* bucket;
    size_t end;
    size_t ahead;  // 0: a short bucket, nothing asked ahead
    const KindSprite* kindSprites;
    uint64_t frame;
    /// Draws from entry i up to the first that is not a usual sprite (moving
    /// each first), or up to the first that differs from the last picture.
    struct Drawn {
      size_t next;   // the entry to go on from, or the end
      bool unusual;  // it is one that is not a usual sprite
      DrawList::SpriteRun run;
    };
    Drawn plain(size_t i, DrawList::SpriteRun run, bool moving) const;
    template <bool kMoving, bool kFar, bool kCompare, bool kStream = false>
    Drawn plainFrom(size_t i, DrawList::SpriteRun run) const;
  };
  std::vector<KindSprite> kindSprites_;  // by kind
  /// Moves the instance first if drawing moves it, then writes its sprite.
  [[gnu::always_inline]] static void drawSprite(DrawList::SpriteRun& run, Instance& in,
                                                const KindSprite* kindSprites, uint64_t frame,
                                                bool moving) {
    if (moving) {
      in.x += in.dx_;
      in.y += in.dy_;
    }
    const KindSprite& ks = kindSprites[static_cast<size_t>(in.kindId_)];
    run.sprite(ks.sprite, in.x, in.y, in.scale, in.packedTint(), ks.subimage(frame, in.serial_),
               in.serial_);
  }
  // A kind whose draw handler does something only while a game-wide variable
  // has one value (KindOptions::drawsWhile).
  struct DrawGate {
    const Number* variable = nullptr;  // nullptr: its handler always runs
    Number equals = 0;
    bool shut() const { return variable && *variable != equals; }
  };
  std::vector<DrawGate> drawGates_;  // by kind
  // What a press reads of a kind, in 32 bytes, so that finding a kind's entry
  // takes a shift. A kind without a sprite cannot be pressed: its box is
  // nowhere (not a number), and no point lies in it.
  struct KindPress {
    double originX = std::numeric_limits<double>::quiet_NaN(), originY = 0, width = 0, height = 0;
  };
  static_assert(sizeof(KindPress) == 32);
  std::vector<KindPress> kindPresses_;  // by kind
  std::vector<uint8_t> hearsAnyPress_;  // by kind: it hears every press
  /// A pointer's position, as the box tests take it.
#if defined(__SSE2__)
  using At = __m128d;  // x, y
  static At at(double px, double py) { return _mm_set_pd(py, px); }
#else
  struct At {
    double x, y;
  };
  static At at(double px, double py) { return {px, py}; }
#endif
  /// As hitBy(), from the kind's box in the world's table.
  static bool hitBox(const Instance& in, const KindPress& kp, At p) {
    return inBox(in, kp.originX, kp.originY, kp.width, kp.height, p);
  }
  /// True when p lies in a box of that origin and size, placed at the
  /// instance's position and scaled with it. Taps land anywhere: the four
  /// sides are tested together, without a branch each.
  static bool inBox(const Instance& in, double originX, double originY, double width,
                    double height, At p) {
#if defined(__SSE2__)
    // Left and top side by side, then right and bottom.
    const __m128d scale = _mm_set1_pd(in.scale);
    const __m128d leftTop =
        _mm_sub_pd(_mm_set_pd(in.y, in.x), _mm_mul_pd(_mm_set_pd(originY, originX), scale));
    const __m128d rightBottom = _mm_add_pd(leftTop, _mm_mul_pd(_mm_set_pd(height, width), scale));
    return _mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(p, leftTop), _mm_cmple_pd(p, rightBottom))) == 3;
#else
    const double left = in.x - originX * in.scale;
    const double top = in.y - originY * in.scale;
    return (p.x >= left) & (p.x <= left + width * in.scale) & (p.y >= top) &
           (p.y <= top + height * in.scale);
#endif
  }
};

}  // namespace skyshot
