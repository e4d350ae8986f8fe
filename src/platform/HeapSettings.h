#pragma once

// Keeps memory the C library's allocator got back from freed results for
// the next ones, instead of giving it to the system after each read and
// taking it again (a page fault per page) on the next: a list of a few
// thousand rows is read in about half the time. At most 32 MB stay
// unused at the top of the heap; only blocks of 8 MB and more are mapped
// apart from it. Call first thing in main.
void KeepFreedHeap();

// Starts the process again, once, with the C library's allocator asking the
// system for huge pages for its heap (the setting is read only as a process
// starts): the first large list of a process then faults in a page per 2 MB
// instead of per 4 KB, and fills in two thirds of the time. Returns at once
// in the process started again, when the environment already names the
// setting, in a sanitizer build, or when the restart fails. The processes
// this one starts get the environment as it was. Call before anything else
// in main, with no other thread running.
void BackHeapWithHugePages();
