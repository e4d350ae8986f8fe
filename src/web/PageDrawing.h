#pragma once

// Has the web pages drawn on the processor, as they are in the tests,
// instead of through OpenGL: on an X display the web engine otherwise runs
// its GPU thread in this process with the system's OpenGL (with a software
// driver, a compiler of some 50 MB), and every window holding a page is then
// composed through OpenGL, its picture copied into textures on the heap at
// each repaint (on a 1280x1024 display about 170 MB more than drawn on the
// processor, growing by some 50 MB over an hour of changes). No OpenGL
// context is made on X for this process; the processes it starts get their
// environment as it was. QT_QUICK_BACKEND or QT_XCB_GL_INTEGRATION set by
// the user are kept. Call before the QApplication is made.
void DrawPagesWithoutOpenGL();
