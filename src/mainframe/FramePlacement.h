#pragma once
// Where the main window shows: as the operator left it at the end of the
// last run, else over the screen's whole free area, maximised (also where
// no window manager maximises it for us).
class QMainWindow;

void ShowFrameFirstTime(QMainWindow& frame);
void SaveFramePlacement(const QMainWindow& frame);
