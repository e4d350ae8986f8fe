// The first showing of the customer section (ribbon tab 265) on a main
// frame, offscreen: the section with its six customer pages and the two
// settlement pages, their columns and the kept layouts read back from the
// profile (goal: under 200 ms). There is no database here: the credit-account
// page's client list fails at once, its box answered without a window.
// The frame is made and destroyed outside the measurement.
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "customers/CTabCustomer.h"
#include "customers/CViewCustomer.h"
#include "customers/CustomerCommands.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

struct Office {
    CPloverApp app;
    std::unique_ptr<CPloverDoc> doc;
    std::vector<std::unique_ptr<CObjCompany>> companies;

    Office()
    {
        app.m_bRightCustomerAdmin = true;
        app.m_bRightExcel = true;
        app.m_nCompanyCode = 1000;
        app.m_company.m_nCenterCode = 1000;
        doc = std::make_unique<CPloverDoc>(app);
        app.m_pDoc = doc.get();
        for (int i = 0; i < 10; ++i) {
            auto c = std::make_unique<CObjCompany>();
            c->m_nCompanyID = 1000 + i;
            c->m_nCenterCode = 1000;
            c->m_strName = QStringLiteral("지사 %1").arg(i);
            doc->m_arrOurCompany.push_back(c.get());
            companies.push_back(std::move(c));
        }
    }
    ~Office() { app.m_pDoc = nullptr; }

    std::unique_ptr<CMainFrame> Frame()
    {
        auto frame = std::make_unique<CMainFrame>(app);
        frame->SetViewHome(nullptr, new QWidget(), nullptr);
        frame->FillCustomerCompanyCombo();
        RegisterCustomerCommands(app, frame.get());
        frame->resize(1280, 900);
        frame->show();
        QApplication::processEvents();
        return frame;
    }
};

// Layouts an operator left: columns moved, shown and hidden on both kept pages.
void KeepLayouts(Office& office)
{
    auto frame = office.Frame();
    frame->SwitchView(CMainFrame::TabCustomer);
    auto* view = qobject_cast<CViewCustomer*>(frame->FindMainView(CMainFrame::TabCustomer));
    for (int pageId : {163, 228}) {
        auto* page = qobject_cast<CTabCustomer*>(view->FindPage(pageId));
        CReportModel* model = page->GetReportCtrl()->GetModel();
        model->MoveColumn(model->GetColumnCount() - 1, 0);
        model->GetColumn(2)->SetVisible(false);
        model->FindColumn(pageId == 163 ? 8 : 23)->SetVisible(true);
        model->GetColumn(1)->SetWidth(120);
    }
}

void FirstShowing(benchmark::State& state)
{
    Office office;
    KeepLayouts(office);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto frame = office.Frame();
        state.ResumeTiming();
        frame->SwitchView(CMainFrame::TabCustomer);
        QApplication::processEvents();
        state.PauseTiming();
        auto* view = qobject_cast<CViewCustomer*>(frame->FindMainView(CMainFrame::TabCustomer));
        pages = view ? view->PageCount() : 0;
        frame.reset();
        state.ResumeTiming();
    }
    if (pages != 8)
        state.SkipWithError("the section did not show its eight pages");
    state.counters["pages"] = pages;
}

BENCHMARK(FirstShowing)->Name("customer_section_first_showing")->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    CProfile::SetFileOverride(dir.filePath(QStringLiteral("profile.ini")));
    SetMessageBoxSink([](const MessageBoxRequest&) { return int(IDOK); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CProfile::SetFileOverride(QString());
    return 0;
}
