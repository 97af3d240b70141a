#pragma once
// A firework's burst is an object whose first three children are particle
// effects: the ring of sparks, the glitter and the flash.
namespace vb {

class Object;

// Plays the particle effects of the first three children of `burst`; a burst
// with fewer of them logs a warning and plays what it has.
void playBursts(Object& burst);

}  // namespace vb
