#pragma once

namespace corvane {

// Backs the heap with large pages where the system offers them. A battle's thousands of bullets are each a handful of
// small objects spread over tens of megabytes, and every step reads each of them in several passes: with small pages
// each of those reads also misses the table of pages, which costs more than the read itself once the bullets no longer
// fit the cache. It changes where memory comes from, never what a program does with it.
namespace HeapPages {

// Asks for large pages for the heap as it is and for a reserve ahead of it, so that what is made next lands in them.
// Called when a world is made; more calls only renew the request.
void Prefer();
// Extends the request to what the heap has grown by since; cheap when it has not. A world calls it on each frame.
void Follow();

} // namespace HeapPages

} // namespace corvane
