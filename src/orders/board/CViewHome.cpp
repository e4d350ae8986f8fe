#include "orders/board/CViewHome.h"

#include "mainframe/CMainFrame.h"

CViewHome::CViewHome(CMainFrame* frame, QWidget* parent) : QWidget(parent), m_pFrame(frame)
{
    setObjectName(QStringLiteral("CViewHome"));
    if (frame)
        frame->SetViewHome(this);
}
