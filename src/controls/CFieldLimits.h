#pragma once
// The fields a window saves into columns of a fixed width. A field takes
// whatever the operator types or pastes; the save then names the first field
// whose text is longer than its column, instead of the text being cut.
#include <QString>
#include <QVector>

class QWidget;

class CFieldLimits {
public:
    // A line or multi-line edit whose text goes into a column of maxLength characters.
    void Add(QWidget* field, int maxLength, const QString& label);
    // The first field longer than its column: told in a message box (what it
    // is, how many characters it may hold and holds), focused with the part
    // past its column selected. True when one was too long.
    bool RefuseTooLong() const;
    static QString TooLongText(const QString& label, int maxLength, int length);

private:
    struct tagField {
        QWidget* field = nullptr;
        int nMaxLength = 0;
        QString strLabel;
    };
    QVector<tagField> m_fields;
};
