#pragma once
// Typed secrets (passwords) held in QString, which shares its buffer between
// copies: a wipe overwrites the shared buffer itself, so that every copy that
// still points at it reads zeros, then empties the string.
#include <QString>

// Overwrites the characters in place (text in the program's own constant
// data is only let go) and empties `text`.
void WipeText(QString& text);
