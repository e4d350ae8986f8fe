#pragma once
// Registers every coded cell class with the grid's item factory, so that
// rows written out (copy, drag) are read back into the same classes.
void RegisterMessageRecordItems();
