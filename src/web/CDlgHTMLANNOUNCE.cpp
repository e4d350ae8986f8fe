/*
 * Shows announcement pages in modeless windows that are hidden and used again, not destroyed, when
 * the user closes them. The window frames one CViewHMap child, keeps it at full size and hands it
 * the address. ShowInFrameSlots chooses a window by m_bShown, so whatever hides one must clear
 * that flag, or its slot stays taken.
 */
#include "web/CDlgHTMLANNOUNCE.h"

#include "mainframe/CMainFrame.h"
#include "web/CHtmlView.h"
#include "web/CMapViewBase.h"
#include "web/CViewHMap.h"

#include <QCloseEvent>
#include <QKeyEvent>

CDlgHTMLANNOUNCE::CDlgHTMLANNOUNCE(CPloverApp& app, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("공지"));
    setModal(false);
    setSizeGripEnabled(true);
    // Qt holds back the resize event of a window not yet shown, so resizeEvent, which uses m_pView
    // untested, does not run before the view exists.
    resize(640, 480);
    m_pView = new CViewHMap(app, this);
    m_pView->setGeometry(rect());
}

CHtmlView* CDlgHTMLANNOUNCE::View() const { return m_pView->View(); }

void CDlgHTMLANNOUNCE::NavigateTo(const QString& url) { m_pView->NavigateTo(url); }

void CDlgHTMLANNOUNCE::reject()
{
    hide();
    m_bShown = 0;
}

void CDlgHTMLANNOUNCE::keyPressEvent(QKeyEvent* event)
{
    // Enter belongs to the page and never closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgHTMLANNOUNCE::closeEvent(QCloseEvent* event)
{
    m_bShown = 0;
    QDialog::closeEvent(event);
}

void CDlgHTMLANNOUNCE::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_pView->setGeometry(rect());
}

bool CDlgHTMLANNOUNCE::ShowInFrameSlots(CPloverApp& app, CMainFrame* frame, const QString& url)
{
    if (!frame)
        return false;
    for (int i = 0; i < CMainFrame::kAnnounceSlots; ++i) {
        QPointer<QWidget>& slot = frame->m_arrAnnounce[size_t(i)];
        if (!slot) {
            auto* made = new CDlgHTMLANNOUNCE(app, frame);
            made->setWindowFlag(Qt::Window);
            slot = made;
        }
        auto* dlg = qobject_cast<CDlgHTMLANNOUNCE*>(slot.data());
        if (!dlg || dlg->m_bShown)
            continue;
        // The geometry includes the size: a previous window at (200, 150) puts this one at (300,
        // 250), equally large. Slot 0 keeps its own place.
        if (i > 0) {
            if (QWidget* previous = frame->m_arrAnnounce[size_t(i - 1)])
                dlg->setGeometry(previous->geometry().translated(kCascade_px, kCascade_px));
        }
        dlg->NavigateTo(url);
        dlg->show();
        dlg->m_bShown = 1;
        return true;
    }
    return false;
}
