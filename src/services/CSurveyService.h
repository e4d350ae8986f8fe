#pragma once
// Opinion surveys put to the operators, their answers and results
// (server/functions/survey).
#include "services/CService.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

class CSurveyService : public CService {
public:
    using CService::CService;
    static constexpr int kChoiceCount = 10;
    using Choices = std::array<QString, kChoiceCount>;

    // A survey: its question (title) and the ten choices, empty ones too.
    struct tagSurvey {
        int nSurveyID = 0;
        QString strTitle;
        Choices choices;
        bool bShow = false;
    };
    // "ca_GetSurvey": kNoRow when there is no such survey for the session.
    CResult<tagSurvey> Survey(int group, int surveyID);
    // "ca_SetSurveyResult": the answer's id. choice is 1 to 10.
    CResult<int> Answer(int company, int userID, int surveyID, int choice, const QString& text);
    // "ca_GetSurveyList": the surveys of a group (0 those without one).
    CResult<std::vector<tagSurvey>> Surveys(int group);
    // "ca_SetSurvey": the survey's id; a failed call fails with kCallFailed
    // and "설문을 저장하지 못하였습니다.".
    CResult<int> SaveSurvey(int surveyID, int group, const QString& title, const Choices& choices);
    // "ca_SetSurveyShow": 1 changed; 0 (nothing changed) and a failed call
    // fail.
    CResult<int> SetShown(int surveyID, int show);

    // results
    struct tagResultListRow {
        int nSurveyID = 0;
        QDateTime dtWritten;
        QString strTitle;
        int nGroup = 0;
    };
    CResult<std::vector<tagResultListRow>> ResultList(int group, int company);
    struct tagResultOne {
        Choices choices;
        std::array<int, kChoiceCount> votes{};
    };
    // "ca_GetSurveyResultOne": kNoRow without a row.
    CResult<tagResultOne> ResultOne(int surveyID);
    // "ca_GetSurveyResultETC": the free texts of the "기타" answers.
    CResult<QStringList> ResultEtc(int surveyID);
};
