/*
 * Shows a small dialog with an icon, the program version and a button that closes it. The version
 * arrives as a whole number of hundredths and is formatted once, while the dialog is built; later
 * queries read it back from the label.
 */
#include "core/CAboutDlg.h"
#include "core/CPloverApp.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CAboutDlg::CAboutDlg(int version, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Plover 정보"));
    CPloverApp::PaintDialogBackground(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* caption = new QLabel(QStringLiteral("Plover, Version"), this);
    // Dividing by 100.0 keeps the decimals: 105 becomes "1.05", where a whole-number division
    // would give 1.
    m_pVersion = new QLabel(QString::asprintf("%0.2f", version / 100.0), this);
    m_pVersion->setObjectName(QStringLiteral("1173"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("확인"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    // The icon spans both text rows, and the button row below spans both columns.
    grid->addWidget(icon, 0, 0, 2, 1);
    grid->addWidget(caption, 0, 1);
    grid->addWidget(m_pVersion, 1, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
}

QString CAboutDlg::VersionText() const { return m_pVersion->text(); }
