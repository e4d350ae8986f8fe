#pragma once
// The directions text (약도) of a start or destination block: an address
// picked in the address dialog stands in braces in front of the operator's
// own directions, "{address}rest" or "{address(second)}rest".
#include <QString>

namespace PlaceDirections {

// The part of a text between its n-th and (n+1)-th "}" (n from 0); empty
// when the text has fewer parts.
QString Part(const QString& text, int n);
// The operator's own directions: the part after the first "}" up to the next
// one; a text without "{" is all rest.
QString Rest(const QString& text);
// "{address}rest", or "{address(second)}rest" when second is not empty.
QString WithAddress(const QString& address, const QString& second, const QString& rest);
// The directions of a block once its place changed: what the old place put
// there goes (every braced address in front, or the bare district words
// `oldArea` an earlier place pick wrote), the operator's own words stay.
// The start writes the new district in braces in front of them; the
// destination keeps its own words alone. Without own words, the district.
QString AfterPlaceChange(const QString& text, const QString& oldArea, const QString& area, bool start);
// What a cancelled address search leaves of a directions text whose dong was
// retyped: the start keeps its third part, the destination all after the
// first "}". A text without "{" stays.
QString CutOnCancel(const QString& text, bool start);

} // namespace PlaceDirections
