#pragma once
// FlipSetup: what one challenge level asks the player to judge, beside its
// bottle (the level's levelBottle picks a BottleKind too): where the table
// stands and how big it is, an optional target mat on it, whether it moves,
// how many turns a flip must make and where the aim starts. Lengths are world
// units, x measured from the bottle's start spot, heights from its stand's top.
namespace game {

struct FlipSetup {
    float tableDistance = 4.0f;  // from the start spot to the table's middle
    float tableHeight = 0.0f;    // of its top, above the stand's
    float tableWidth = 4.0f;
    float targetWidth = 0.0f;    // 0: anywhere on the table counts
    float targetOffset = 0.0f;   // the mat's middle from the table's
    float platformTravel = 0.0f; // either side; 0: the table stands still
    float platformCycleSeconds = 3.0f;
    int turns = 1;               // 1 or 2
    float spin = 0.0f;           // turn rate in radians per second at any power; 0: the flip's own
    float aim = 70.0f;           // degrees above the table where the aim starts
    float hintHold = 0.0f;       // seconds of a hold that lands when aimed at hintAim
    float hintAim = 70.0f;
    bool showHint = false;       // the power bar marks that hold
};

// A bottle's feel: how heavy (the same hold throws a heavy one slower), its
// size, and how it turns.
struct BottleKind {
    float mass = 1.0f;
    float width = 0.5f;
    float height = 1.4f;
    float speed = 1.0f;        // launch speed, times the bottle flip's own
    float spin = 1.0f;         // turn rate, times the bottle flip's own
    float angularDrag = 0.98f; // how soon its turn dies down (a half-empty bottle's water damps it)
};

}  // namespace game
