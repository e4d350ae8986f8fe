/*
 * Asks for two whole numbers and hands them back in public members. The constructor shows the
 * default 0 and 0; an opener that presets the members calls OnInitDialog afterwards to bring them
 * into the edits. 확인 goes through readControls, which changes the members after both edits have
 * parsed, and 취소 never reads the edits.
 */
#include "customers/CPopCount.h"

#include "platform/MessageBox.h"
#include "platform/OkCancelRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
QLineEdit* NumberEdit(int id, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    // Limits typing to digits, so no sign can be entered. The pattern also accepts an empty edit,
    // which is why readControls still checks.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setFixedWidth(70);
    return edit;
}
} // namespace

CPopCount::CPopCount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("건수 설정"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    m_edtFrom = NumberEdit(IDC_FROM, this);
    m_edtTo = NumberEdit(IDC_TO, this);
    row->addWidget(new QLabel(QStringLiteral("건수"), this));
    row->addWidget(m_edtFrom);
    row->addWidget(new QLabel(QStringLiteral("~"), this));
    row->addWidget(m_edtTo);
    layout->addLayout(row);
    const auto [buttons, ok, cancel] = MakeOkCancelRow(this);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CPopCount::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    writeControls();
}

void CPopCount::OnInitDialog() { writeControls(); }

bool CPopCount::readControls()
{
    int values[2] = {0, 0};
    QLineEdit* edits[2] = {m_edtFrom, m_edtTo};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        // toInt fails on an empty text and on a number above 2147483647, both of which the
        // validator lets through.
        values[i] = edits[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            ShowMessageBox(QStringLiteral("정수를 입력하십시오."), QString(), MB_ICONEXCLAMATION);
            edits[i]->setFocus();
            edits[i]->selectAll();
            return false;
        }
    }
    // Assigned after the loop, so a bad second edit leaves the first member unchanged as well.
    m_nFrom = values[0];
    m_nTo = values[1];
    return true;
}

void CPopCount::writeControls()
{
    m_edtFrom->setText(QString::number(m_nFrom));
    m_edtTo->setText(QString::number(m_nTo));
}

void CPopCount::onOk()
{
    if (readControls())
        accept();
}
