// Name searches of one or two letters go through the index of the names'
// pieces; they must find exactly what a plain ILIKE over every name finds,
// for Hangul and Latin, in either case, with the index forced and without.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Latin names and business names beside the demo's 20 000 Hangul names.
const char kData[] = R"SQL(
INSERT INTO customers (company_id, name, biz_name, tel) VALUES
  (1000, 'Kim Minjun', '', '010-1111-2222'),
  (1000, 'KIWI상회', 'Kia Motors', ''),
  (1000, 'ki', 'kI 물산', ''),
  (1000, 'Akira 민준', '', ''),
  (1000, '50%할인', '', ''),
  (1000, 'a_b', '', '');
ANALYZE customers;
)SQL";

class ShortNameSearch : public SeededDbTest
{
public:
    static void SetUpTestSuite()
    {
        SeededDbTest::SetUpTestSuite();
        if (s_db && !s_db->Name().isEmpty())
            TestDatabase::Run(TestDatabase::Config(s_db->Name()), QString::fromUtf8(kData), &s_setupError);
        if (s_setupError.isEmpty() && s_app)
            LogInToCompany(1000);
    }

protected:
    void SetUp() override
    {
        SeededDbTest::SetUp();
        ASSERT_TRUE(s_setupError.isEmpty()) << qPrintable(s_setupError);
    }
    static QString s_setupError;
};
QString ShortNameSearch::s_setupError;

// The texts of both tests: one, two and three letters; the wildcards of
// LIKE are letters like any other here.
const char kTexts[] = "ARRAY['김', '민준', '서연', '서민준', '준', 'k', 'K', 'ki', 'KI', 'kim', 'Kia', 'i', "
                      "'%', '_', '%할', 'a_', '물산', '세진', '세진테크']";

// The customer popup's search (kinds 6, 7 and 12) against the ILIKE it
// replaced, with sequential scans allowed and then forbidden.
TEST_F(ShortNameSearch, CustomerSelectFindsWhatAPlainScanFinds)
{
    Sql(QStringLiteral(R"SQL(
DO $$
DECLARE
    t text;
    k integer;
    scan text;
    got integer[];
    want integer[];
BEGIN
    FOREACH scan IN ARRAY ARRAY['on', 'off'] LOOP
        PERFORM set_config('enable_seqscan', scan, true);
        FOREACH t IN ARRAY %1 LOOP
            FOREACH k IN ARRAY ARRAY[6, 7, 12] LOOP
                SELECT coalesce(array_agg(customer_id), '{}') INTO got
                  FROM corv_customer_select(1000, k, t, '');
                SELECT coalesce(array_agg(c.customer_id ORDER BY c.last_use DESC, c.customer_id), '{}') INTO want
                  FROM customers c
                 WHERE c.company_id = 1000
                   AND CASE k WHEN 12 THEN c.biz_name ILIKE corv_like_contains(t)
                              ELSE c.name ILIKE corv_like_contains(t) END;
                IF got IS DISTINCT FROM want THEN
                    RAISE EXCEPTION 'kind % text "%" (seqscan %): % rows, expected %',
                        k, t, scan, cardinality(got), cardinality(want);
                END IF;
                IF t = '민준' AND k = 6 AND cardinality(want) < 100 THEN
                    RAISE EXCEPTION 'the demo names hold too few "민준": %', cardinality(want);
                END IF;
            END LOOP;
        END LOOP;
    END LOOP;
END $$;)SQL")
            .arg(QString::fromUtf8(kTexts)));
}

// The search popup's customer list (names and business names), called as
// the client, against the same plain scan.
TEST_F(ShortNameSearch, AutoFindFindsWhatAPlainScanFinds)
{
    const QStringList texts = QString::fromUtf8(kTexts).mid(6).chopped(1).remove(QLatin1Char('\'')).split(
        QStringLiteral(", "));
    ASSERT_EQ(texts.size(), 19);
    int found = 0;
    for (const QString& t : texts) {
        const QString quoted = QString(t).replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString got = AppScalar(QStringLiteral("SELECT coalesce(string_agg(customer_id::text, ','), '') "
                                                     "FROM ca_CustomerAutoFind(0, 1000, 3, '%1')")
                                          .arg(quoted));
        const QString want = Scalar(QStringLiteral("SELECT coalesce(string_agg(customer_id::text, ',' ORDER BY "
                                                   "last_use DESC, customer_id), '') FROM customers "
                                                   "WHERE company_id = 1000 AND (name ILIKE corv_like_contains('%1') "
                                                   "OR biz_name ILIKE corv_like_contains('%1'))")
                                    .arg(quoted));
        EXPECT_EQ(got.toStdString(), want.toStdString()) << qPrintable(t);
        found += !want.isEmpty();
    }
    EXPECT_GE(found, 12); // most texts find someone
}

// The pieces of a text are its letters and letter pairs, lower-cased, as a
// set: for every name, and for texts with the marks, quotes, line breaks and
// the control character the computation cuts at. NULL stays NULL.
TEST_F(ShortNameSearch, PiecesAreTheLettersAndPairs)
{
    const QString differing = Scalar(QStringLiteral(R"SQL(
WITH t(s) AS (
    SELECT name::text FROM customers UNION ALL SELECT biz_name::text FROM customers
    UNION ALL SELECT unnest(ARRAY['', ' ', 'a', 'Ab', 'aAa', E'x\ny', '\1', '"{,}"', '홍길동''s', E'a\x01b', E'\x01',
                                  E'\x01\x01김', repeat('가나', 40)])),
want AS (
    SELECT s, ARRAY(SELECT DISTINCT substr(lower(s), i, n) FROM generate_series(1, 2) n,
                           generate_series(1, length(s) - n + 1) i) AS pieces
      FROM t)
SELECT count(*) FROM want
 WHERE NOT (corv_short_pieces(s) @> pieces AND pieces @> corv_short_pieces(s))
    OR (cardinality(pieces) = 0) <> (cardinality(corv_short_pieces(s)) = 0)
)SQL"));
    EXPECT_EQ(differing, "0");
    EXPECT_EQ(Scalar("SELECT (corv_short_pieces(NULL) IS NULL)::int"), "1");
}

// A two-letter name is read through the pieces' index, not name by name.
TEST_F(ShortNameSearch, TwoLettersUseThePiecesIndex)
{
    Sql(QStringLiteral(R"SQL(
DO $$
DECLARE
    line text;
    plan text := '';
BEGIN
    FOR line IN EXECUTE 'EXPLAIN SELECT customer_id FROM customers c WHERE c.company_id = 1000 '
        || 'AND corv_short_pieces(c.name) @> ARRAY[''민준''] AND c.name ILIKE ''%민준%'''
    LOOP
        plan := plan || line || ' ';
    END LOOP;
    IF plan NOT LIKE '%customers_name_short%' THEN
        RAISE EXCEPTION 'the pieces index is not used: %', plan;
    END IF;
    -- The company is a key of the same index: no other index of the
    -- company's rows (most of the table) is read beside it.
    IF regexp_count(plan, 'Index Scan') <> 1 THEN
        RAISE EXCEPTION 'the company is read from another index: %', plan;
    END IF;
END $$;)SQL"));
}

} // namespace
