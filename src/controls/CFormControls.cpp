/*
 * Builds a dialog's labelled controls and files them in a hash by id, from which the typed getters
 * fetch them again. Each Add method creates its control on the owner, registers it through Make
 * and places it in the grid, whose layout then takes it over as a child of its own widget.
 */
#include "controls/CFormControls.h"

#include "core/DateHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void CFormControls::Keep(int id, QWidget* w)
{
    w->setObjectName(QString::number(id));
    // A second control under the same id replaces the first in the hash, but the first widget
    // itself stays alive.
    m_controls.insert(id, w);
}

// These getters give null both for an unknown id and for a control of another type.
QLineEdit* CFormControls::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* CFormControls::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QCheckBox* CFormControls::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }
QDateTimeEdit* CFormControls::Date(int id) const { return qobject_cast<QDateTimeEdit*>(Control(id)); }
QPlainTextEdit* CFormControls::Text(int id) const { return qobject_cast<QPlainTextEdit*>(Control(id)); }

QGridLayout* CFormControls::Group(QVBoxLayout* column, const QString& title) const
{
    auto* box = new QGroupBox(title, m_owner);
    column->addWidget(box);
    return new QGridLayout(box);
}

QLabel* CFormControls::Label(QGridLayout* grid, int row, int col, const QString& text) const
{
    auto* l = new QLabel(text, m_owner);
    grid->addWidget(l, row, col);
    return l;
}

QLineEdit* CFormControls::AddEdit(QGridLayout* grid, int row, int col, int id, const QString& text, int maxLength)
{
    Label(grid, row, col, text);
    auto* e = Make(id, new QLineEdit(m_owner));
    // A maxLength of 0 or less leaves Qt's own limit of 32767.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    grid->addWidget(e, row, col + 1);
    return e;
}

QComboBox* CFormControls::AddCombo(QGridLayout* grid, int row, int col, int id, const QString& text)
{
    if (!text.isEmpty())
        Label(grid, row, col, text);
    auto* c = Make(id, new QComboBox(m_owner));
    // The control stays in the second column even without a label, in line with the cells above
    // and below.
    grid->addWidget(c, row, col + 1);
    return c;
}

QCheckBox* CFormControls::AddCheck(QGridLayout* grid, int row, int col, int id, const QString& text)
{
    auto* c = Make(id, new QCheckBox(text, m_owner));
    grid->addWidget(c, row, col, 1, 2);
    return c;
}

QDateTimeEdit* CFormControls::AddDate(QGridLayout* grid, int row, int col, int id, const QString& text, bool withTime)
{
    Label(grid, row, col, text);
    auto* d = Make(id, new QDateTimeEdit(m_owner));
    d->setCalendarPopup(true);
    d->setMinimumDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // Qt shows this text whenever the value equals the minimum. It is a space because an empty
    // special text switches the feature off.
    d->setSpecialValueText(QStringLiteral(" ")); // the zero date: no date
    d->setDisplayFormat(withTime ? QStringLiteral("yyyy-MM-dd HH:mm") : QStringLiteral("yyyy-MM-dd"));
    grid->addWidget(d, row, col + 1);
    return d;
}

void CFormControls::SetDate(QDateTimeEdit* edit, const QDateTime& value)
{
    // The blank display depends on storing exactly the minimum, so it is read from the picker
    // itself.
    edit->setDateTime(IsNoDate(value) ? edit->minimumDateTime() : value);
}

QPlainTextEdit* CFormControls::AddMemo(QGridLayout* grid, int row, int col, int id, const QString& text, int lines)
{
    Label(grid, row, col, text);
    auto* t = Make(id, new QPlainTextEdit(m_owner));
    t->setTabChangesFocus(true);
    // The height is fixed from the font in force now, plus 12 pixels: 3 lines at a spacing of 16
    // give 60.
    t->setFixedHeight(t->fontMetrics().lineSpacing() * lines + 12);
    // The text covers col + 1 to col + 3, so the next free cell in this row is col + 4.
    grid->addWidget(t, row, col + 1, 1, 3);
    return t;
}
