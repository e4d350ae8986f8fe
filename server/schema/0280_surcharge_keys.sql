-- One time-band rule per (company, start, end, kind) and one weekday rule
-- per (company, weekday), so that two offices saving the same rule at once
-- cannot both add it. Older copies of a rule give way to the newest one.
DELETE FROM cost_by_time t USING cost_by_time n
 WHERE n.company_id = t.company_id AND n.start_hour = t.start_hour AND n.end_hour = t.end_hour
   AND n.kind = t.kind AND n.cost_id > t.cost_id;
DELETE FROM cost_by_day d USING cost_by_day n
 WHERE n.company_id = d.company_id AND n.week_day = d.week_day AND n.cost_id > d.cost_id;
CREATE UNIQUE INDEX cost_by_time_rule ON cost_by_time (company_id, start_hour, end_hour, kind);
CREATE UNIQUE INDEX cost_by_day_rule ON cost_by_day (company_id, week_day);
