#pragma once

namespace corvane {

// Starts ENet once in the process, for either end of the relay, with memory of its own: ENet takes a block for every
// packet, command and acknowledgement that it sends or receives, and the blocks that it gives back are kept by size and
// handed out again, so that a battle's messages reach the heap only while their traffic rises to a new most. Throws
// StateError if ENet cannot start.
void StartEnet();

} // namespace corvane
