#pragma once
// The product version a program file carries. Our programs embed a block:
// the 8-byte tag "CVPRDVER" followed by two 32-bit little-endian values (most
// and least significant half of the version), read as four 16-bit parts,
// most significant first.
#include <QByteArray>
#include <QString>

// "a.b.c.d" of the first block in the file; empty when the file or the block is missing.
QString ReadProductVersion(const QString& path);
// The block for a version, as a program embeds it.
QByteArray MakeProductVersionBlock(quint16 a, quint16 b, quint16 c, quint16 d);
