#pragma once

// Keeps memory the C library's allocator got back from freed results for
// the next ones, instead of giving it to the system after each read and
// taking it again (a page fault per page) on the next: a list of a few
// thousand rows is read in about half the time. At most 32 MB stay
// unused at the top of the heap; only blocks of 8 MB and more are mapped
// apart from it. Call first thing in main.
void KeepFreedHeap();
