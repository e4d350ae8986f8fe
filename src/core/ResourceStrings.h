#pragma once
// The program's string table.
#include <QString>

// The text of string resource id, empty when there is none.
QString LoadResString(unsigned id);
