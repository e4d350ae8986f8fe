-- Opinion surveys put to the operators of a company group of a head office
-- (group 0: no group), and the operators' answers.
CREATE TABLE IF NOT EXISTS tbSurvey (
    survey_id    serial          PRIMARY KEY,
    parent_code  integer         NOT NULL,
    group_id     integer         NOT NULL DEFAULT 0,
    title        varchar(1023)   NOT NULL DEFAULT '',
    choices      varchar(1023)[] NOT NULL CHECK (cardinality(choices) = 10),
    shown        integer         NOT NULL DEFAULT 0 CHECK (shown IN (0, 1)),
    written      timestamp(0)    NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS tbSurvey_group ON tbSurvey (parent_code, group_id, survey_id);

-- One row per answer: the operator and company of the session that gave it,
-- the choice (1 to 10) and the free text typed with it.
CREATE TABLE IF NOT EXISTS tbSurveyResult (
    result_id   serial          PRIMARY KEY,
    survey_id   integer         NOT NULL REFERENCES tbSurvey ON DELETE CASCADE,
    company_id  integer         NOT NULL,
    user_id     integer         NOT NULL,
    choice      integer         NOT NULL CHECK (choice BETWEEN 1 AND 10),
    etc         varchar(1023)   NOT NULL DEFAULT '',
    written     timestamp(0)    NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS tbSurveyResult_survey ON tbSurveyResult (survey_id, choice);

-- Companies whose operators write surveys and show or hide them.
CREATE TABLE IF NOT EXISTS survey_writers (
    company_id  integer  PRIMARY KEY
);
INSERT INTO survey_writers (company_id) VALUES (1), (516), (599) ON CONFLICT (company_id) DO NOTHING;
