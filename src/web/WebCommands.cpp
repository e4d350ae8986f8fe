/*
 * Connects the web windows to the main frame and to the opener hooks that other code calls.
 * RegisterWebCommands() mainly stores lambdas; a window is made when its lambda runs. Most of them
 * hold the app by reference or the frame by pointer, so both must outlive their use. The modal
 * dialogs live on the stack of their lambda, while the views and the rider and subway windows stay
 * after it returns.
 */
#include "web/WebCommands.h"

#include "controls/CAddressSearchOpener.h"
#include "controls/CAnnounceOpener.h"
#include "controls/CCardPaymentOpener.h"
#include "controls/CCardSiteOpener.h"
#include "controls/COrderMapOpener.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"
#include "web/CCardSiteBrowser.h"
#include "web/CDlgAnnounce.h"
#include "web/CDlgCardPayment.h"
#include "web/CDlgHTMLANNOUNCE.h"
#include "web/CDlgRiderDetect.h"
#include "web/CDlgPOIList.h"
#include "web/CHDlgRemorteControl.h"
#include "web/COrderMapPage.h"
#include "web/CViewWeb.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

void RegisterWebCommands(CPloverApp& app, CMainFrame* frame)
{
    // The start page: its commands work once the view exists.
    CFrameParts::View web;
    web.create = [&app, frame](QWidget* parent) -> QWidget* {
        auto* view = new CViewWeb(app, frame, parent);
        CCommandTable* commands = frame->Commands();
        // Added here because the lambdas need the view's pointer. They hold it unguarded, so the
        // commands must not run after the view is gone.
        commands->Add(199, QStringLiteral("뒤로"), [view] { view->OnGoBack(); });
        commands->Add(189, QStringLiteral("앞으로"), [view] { view->OnGoForward(); });
        // 홈으로 from any tab (the quick-access bar): the home tab comes to the front.
        commands->Add(200, QStringLiteral("홈으로"), [view, frame] {
            frame->SwitchView(CViewWeb::kViewId);
            view->OnGoHome();
        });
        view->OnInitialUpdate();
        return view;
    };
    frame->RegisterMainView(CViewWeb::kViewId, web);
    frame->Commands()->Add(142, QStringLiteral("원격 제어"), [&app, frame] {
        CHDlgRemorteControl dlg(frame);
        // The dialogs here are set up by a direct call to OnInitDialog(); where its result is
        // tested, false means the dialog is not run at all.
        if (dlg.OnInitDialog())
            app.RunModal(dlg);
    });

    CCardSiteOpener::create = [](QWidget* parent) -> QWidget* { return CCardSiteBrowser::Create(parent); };

    // --- address search ---
    CAddressSearchOpener::open = [&app](QWidget* parent, CAddressSearch& search) {
        CDlgPOIList dlg(app, parent);
        // The search values go in before OnInitDialog(), so that they are in place when the dialog
        // sets itself up.
        dlg.m_strSearch = search.strSearch;
        dlg.m_nSearchMode = search.nSearchMode;
        dlg.m_nX = search.nX;
        dlg.m_nY = search.nY;
        dlg.m_strProvince = search.strProvince;
        dlg.m_strDistrict = search.strDistrict;
        dlg.OnInitDialog();
        // The results are copied back only after an accepted dialog; on cancel the caller's search
        // keeps its values.
        if (app.RunModal(dlg) != QDialog::Accepted)
            return false;
        search.nX = dlg.m_nX;
        search.nY = dlg.m_nY;
        search.strProvince = dlg.m_strProvince;
        search.strDistrict = dlg.m_strDistrict;
        search.strAddress = dlg.m_strAddress;
        search.strSubAddress = dlg.m_strSubAddress;
        search.strDong = dlg.m_strDong;
        search.strOldDong = dlg.m_strOldDong;
        return true;
    };
    // --- end of address search ---
    // --- card payment ---
    CCardPaymentOpener::open = [&app](QWidget* parent, const CCardPaymentRequest& r) {
        CDlgCardPayment dlg(app, parent);
        // The request has to be in the dialog before OnInitDialog() runs.
        dlg.Preset(r);
        if (dlg.OnInitDialog())
            app.RunModal(dlg);
    };
    // --- end of card payment ---
    // --- order window's map page ---
    COrderMapOpener::create = [&app](QWidget* parent) { return COrderMapPage::Create(app, parent); };
    // --- end of order window's map page ---
    // --- rider control map ---
    CFrameParts::RiderDetect detect;
    detect.create = [&app, frame](QWidget* parent) -> QWidget* {
        // The frame's document comes first, the app's second. With neither, no window is made,
        // since the dialog takes the document by reference.
        CPloverDoc* doc = frame->Document() ? frame->Document() : app.m_pDoc;
        if (!doc)
            return nullptr;
        auto* dlg = new CDlgRiderDetect(app, *doc, frame, parent);
        dlg->OnInitDialog();
        return dlg;
    };
    detect.setShown = [](QWidget* window, bool shown) {
        // The cast is unchecked: the window must be non-null and one that detect.create made.
        auto* dlg = static_cast<CDlgRiderDetect*>(window);
        // The flag goes in as the opposite of shown, false when showing and true when hiding, and
        // the refresh handler runs in both cases.
        dlg->m_bRefresh = !shown;
        dlg->OnBnClickedRefresh();
        // It opens with its riders, not with "0 명" until the next reload.
        if (shown)
            dlg->OnShownByFrame();
    };
    frame->SetRiderDetectFactory(detect);
    frame->Commands()->Add(244, QStringLiteral("기사 관제"), [frame] { frame->OnRiderDetectCommand(); });
    // --- end of rider control map ---
    // --- announcements ---
    CAnnounceOpener::settings = [&app](QWidget* parent) {
        CDlgAnnounce dlg(app, parent);
        if (dlg.OnInitDialog())
            app.RunModal(dlg);
    };
    CAnnounceOpener::showPage = [&app](QWidget* frameWidget, const QString& url) {
        // The cast gives null for a widget that is not a CMainFrame, and that null is passed on.
        return CDlgHTMLANNOUNCE::ShowInFrameSlots(app, qobject_cast<CMainFrame*>(frameWidget), url);
    };
    // The subway page: one window, made on the first command.
    auto subway = std::make_shared<QPointer<CDlgHTMLANNOUNCE>>();
    // The shared pointer lets copies of this lambda use one slot. The QPointer in it turns null
    // when the window is destroyed, so the next command makes a new one.
    frame->Commands()->Add(1426, QStringLiteral("지하철 보기"), [&app, frame, subway] {
        const QString url = SubwayPageUrl();
        // Checked before any window is made, with the same test that announcement addresses have.
        if (!CMessagingService::IsAnnounceUrl(url)) {
            AfxMessageBox(QStringLiteral("지하철 노선도 주소(SETTING/SUBWAY_URL)가 설정되지 않았습니다."));
            return;
        }
        if (!*subway) {
            *subway = new CDlgHTMLANNOUNCE(app, frame);
            (*subway)->setWindowFlag(Qt::Window);
            (*subway)->setWindowTitle(QStringLiteral("지하철"));
        }
        CDlgHTMLANNOUNCE* dlg = *subway;
        // Runs at each command, so a window already open loads the address as it is set now.
        dlg->NavigateTo(url);
        dlg->show();
        dlg->m_bShown = 1;
    });
    // --- end of announcements ---
}

QString SubwayPageUrl()
{
    // Trimmed, so a setting of blanks counts as empty.
    return CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("SUBWAY_URL")).trimmed();
}

void UnregisterWebOpeners()
{
    // These five hold lambdas that refer to the app, so they are emptied before it goes; a later
    // call would use a dead reference. The card site opener captures nothing.
    CAddressSearchOpener::open = nullptr;
    CCardPaymentOpener::open = nullptr;
    COrderMapOpener::create = nullptr;
    CAnnounceOpener::settings = nullptr;
    CAnnounceOpener::showPage = nullptr;
}
