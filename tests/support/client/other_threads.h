#pragma once

namespace corvane {

// Returns once every other thread of the process is asleep: the local server has answered, and the client's sockets
// and workers have passed on all that they had. Writing to a loopback socket wakes its reader at once, so nothing can
// be under way then. Throws if a thread never rests.
void WaitForOtherThreads();

} // namespace corvane
