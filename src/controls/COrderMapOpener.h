#pragma once
// Makes the order window's map page (built by the web layer) for lower
// layers. The page is a child widget of the parent, which owns it. While no
// opener is set the order window has no map page and keeps its map buttons
// disabled.
#include "controls/IOrderMapPage.h"

#include "platform/COpener.h"
#include <functional>

struct COrderMapOpener {
    static COpener<IOrderMapPage*(QWidget* parent)> create;
};
