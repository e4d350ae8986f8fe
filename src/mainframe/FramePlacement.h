#pragma once
// Where the main window shows: as the operator left it at the end of the
// last run, else over the screen's whole free area, maximised (also where
// no window manager maximises it for us). Its normal place, the one it
// takes when it is no longer maximised, lies on the screen's free area too.
class QMainWindow;

void ShowFrameFirstTime(QMainWindow& frame);
void SaveFramePlacement(const QMainWindow& frame);
