/*
 * Finds the version tag in a file's bytes and decodes the eight bytes behind it; the other
 * direction builds the same block.
 */
#include "platform/FileVersion.h"

#include <QFile>
#include <QtEndian>

namespace {

// Built at run time so that this program's own image does not hold the tag.
QByteArray Tag()
{
    QByteArray tag("CVPRD");
    tag += "VER";
    return tag;
}

} // namespace

QString ReadProductVersion(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = f.readAll();
    const QByteArray tag = Tag();
    const qsizetype at = data.indexOf(tag);
    // All eight version bytes must follow the tag; a file that ends sooner counts as one without a
    // block.
    if (at < 0 || data.size() - at - tag.size() < 8)
        return QString();
    const uchar* p = reinterpret_cast<const uchar*>(data.constData() + at + tag.size());
    const quint32 ms = qFromLittleEndian<quint32>(p);
    const quint32 ls = qFromLittleEndian<quint32>(p + 4);
    return QString::asprintf("%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
}

QByteArray MakeProductVersionBlock(quint16 a, quint16 b, quint16 c, quint16 d)
{
    QByteArray block = Tag();
    uchar v[8];
    // Parts 1 and 2 make 0x00010002, stored as the bytes 02 00 01 00.
    qToLittleEndian<quint32>((quint32(a) << 16) | b, v);
    qToLittleEndian<quint32>((quint32(c) << 16) | d, v + 4);
    block.append(reinterpret_cast<const char*>(v), 8);
    return block;
}
