#pragma once
// Column widths of the settlement and statistics grids. Every grid widens
// its columns to their headings and first rows by itself at each populate;
// these pages also leave room for figures drawn bold (their total rows): a
// column narrower than its heading or than the text its cells show is
// widened to hold them; wider columns, and those sized by hand, keep theirs.
class CReportControl;
class QString;

// The width a column needs for a text in the grid's cell font or in its
// heading's font, margins included.
int CellTextWidth(const CReportControl* grid, const QString& text);
int HeadingTextWidth(const CReportControl* grid, const QString& text);

// Widens the columns that cut their heading or a cell; returns whether any
// column changed. Only the first `maxRows` data rows (and the last ones,
// where a totals row stands) are measured.
bool FitColumnsToContent(CReportControl* grid, int maxRows = 500);

// The width a column of phone numbers needs to show a whole mobile number
// ("010-0000-0000") in the grid's cell font: `width` when that is wider.
int PhoneColumnWidth(const CReportControl* grid, int width);
