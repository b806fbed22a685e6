#pragma once

namespace corvane {

class ClientDriver;

// The sample's story never waits for the carrier's core: every level above the first lies past its last point.
// Content that does, as a later chapter's will, asks for level 2 from the progress of three points on, 3 from six, 4
// from ten and 5 from fifteen, each with the stars that clearing the points before it at Easy gives. This puts those
// levels in place for the client and for its local server, once the client is signed in.
void GateTheStoryByTheCore(ClientDriver& client);

} // namespace corvane
