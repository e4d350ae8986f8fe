/*
 * Builds a finished report model whose content repeats from run to run: the columns are added
 * first, then each record gets one item per column, and a single Populate closes the work before
 * the model passes to the caller, who owns it.
 */
#pragma once
// The grid the grid and export benchmarks measure: rows of place texts and
// fares, alternating by column, from a fixed seed.
#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

#include <QRandomGenerator>
#include <QStringList>

#include <memory>

inline std::unique_ptr<CReportModel> MakePlaceFareGrid(int rows, int columns)
{
    static const QStringList places = {"강남구 역삼동", "서초구 서초동", "마포구 합정동", "송파구 잠실동",
                                       "종로구 관철동", "영등포구 여의도동"};
    auto model = std::make_unique<CReportModel>();
    for (int c = 0; c < columns; ++c)
        model->AddColumn(new CReportColumn(c, QStringLiteral("항목%1").arg(c)));
    // The generator is local and starts anew in each call, so equal sizes give equal grids within
    // a program.
    QRandomGenerator rng(11);
    for (int r = 0; r < rows; ++r) {
        auto* record = new CReportRecord;
        for (int c = 0; c < columns; ++c) {
            // Fares go from 3000 to 102500 in steps of 500: the largest draw is 199, and 3000 +
            // 199 * 500 = 102500.
            if (c % 2 == 0)
                record->AddItem(new CReportRecordItemText(places[rng.bounded(places.size())]
                                                          + QStringLiteral(" %1번지").arg(rng.bounded(900))));
            else
                record->AddItem(new CReportRecordItemNumber(3000 + int(rng.bounded(200)) * 500));
        }
        model->AddRecord(record);
    }
    model->Populate();
    return model;
}
