/*
 * Works out a line edit's width from a text: text, margins and cursor are added up, then the style
 * adds its frame. The result follows the edit's current font and style, so these should be set
 * first.
 */
#include "controls/EditFit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {
// The line edit's own margin left and right of its text.
constexpr int kTextMargin_px = 2;
} // namespace

int EditWidthFor(const QLineEdit* edit, const QString& text)
{
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    // With an advance of 50 and no extra margins this is 50 + 4 + 1 = 55, before the frame.
    const int contents = edit->fontMetrics().horizontalAdvance(text) + 2 * kTextMargin_px + margins.left()
                         + margins.right() + 1; // the cursor
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QSize size = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                       QSize(contents, edit->sizeHint().height()), edit);
    return size.width();
}

void FitEditTo(QLineEdit* edit, const QString& longest)
{
    // The width only grows, so calls with several texts keep the widest.
    edit->setMinimumWidth(std::max(edit->minimumWidth(), EditWidthFor(edit, longest)));
}
