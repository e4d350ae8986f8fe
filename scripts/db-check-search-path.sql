-- Refuses a database where a function that an index, a constraint, a column
-- default or a trigger runs depends on the caller's search path: autovacuum,
-- ANALYZE and a restore run such functions with an empty one, and a name
-- they cannot find fails the maintenance (scripts/db-load.sh runs this after
-- the functions; tests/server runs it on databases of its own).
--
-- A function passes when it fixes its own search_path, is a SQL-standard
-- body (BEGIN ATOMIC: bound when made), or names every function and relation
-- of the database's own schemas with its schema. The functions it calls are
-- looked at in turn, since they run with the same search path. Comments and
-- quoted texts of the bodies are not read.
DO $check$
DECLARE
    v_todo oid[];
    v_roots oid[];
    v_seen oid[] := '{}';
    v_from text[];
    v_fn oid;
    v_src text;
    v_hits text[];
    v_bad text[] := '{}';
    f record;
BEGIN
    -- The functions run by an index, a constraint, a default or a trigger,
    -- with what runs them.
    SELECT coalesce(array_agg(x.fn ORDER BY x.fn), '{}'),
           coalesce(array_agg(x.used_by ORDER BY x.fn), '{}')
      INTO v_roots, v_from
      FROM (SELECT d.refobjid AS fn,
                   string_agg(DISTINCT pg_catalog.pg_describe_object(d.classid, d.objid, d.objsubid), ', ') AS used_by
              FROM pg_catalog.pg_depend d
              JOIN pg_catalog.pg_proc p ON p.oid = d.refobjid
             WHERE d.refclassid = 'pg_catalog.pg_proc'::pg_catalog.regclass
               AND d.classid IN ('pg_catalog.pg_class'::pg_catalog.regclass,
                                 'pg_catalog.pg_constraint'::pg_catalog.regclass,
                                 'pg_catalog.pg_attrdef'::pg_catalog.regclass,
                                 'pg_catalog.pg_trigger'::pg_catalog.regclass)
               AND d.deptype = 'n'
               AND p.pronamespace NOT IN ('pg_catalog'::pg_catalog.regnamespace,
                                          'information_schema'::pg_catalog.regnamespace)
             GROUP BY d.refobjid) x;
    v_todo := v_roots;

    WHILE pg_catalog.cardinality(v_todo) > 0 LOOP
        v_fn := v_todo[1];
        v_todo := v_todo[2:];
        CONTINUE WHEN v_fn = ANY (v_seen);
        v_seen := v_seen || v_fn;
        SELECT p.oid, p.prosrc, p.prosqlbody IS NOT NULL AS bound, l.lanname,
               EXISTS (SELECT 1 FROM pg_catalog.unnest(p.proconfig) c WHERE c LIKE 'search_path=%') AS fixed
          INTO f
          FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_language l ON l.oid = p.prolang
         WHERE p.oid = v_fn;
        CONTINUE WHEN f.fixed OR f.bound OR f.lanname NOT IN ('sql', 'plpgsql');

        -- The body without comments and quoted texts.
        v_src := pg_catalog.regexp_replace(f.prosrc, '--[^\n]*', ' ', 'g');
        v_src := pg_catalog.regexp_replace(v_src, '/\*.*?\*/', ' ', 'g');
        v_src := pg_catalog.regexp_replace(v_src, '''([^'']|'''')*''', ' ', 'g');

        -- Names of functions and relations of the database's own schemas
        -- that the body uses without a schema.
        SELECT coalesce(array_agg(DISTINCT w.name ORDER BY w.name), '{}')
          INTO v_hits
          FROM (SELECT pg_catalog.lower(m[1]) AS name, m[2] <> '' AS call
                  FROM pg_catalog.regexp_matches(v_src, '(?<![\w$."])([[:alpha:]_][\w$]*)(\s*\(|)', 'g') m) w
         WHERE (w.call AND EXISTS (SELECT 1 FROM pg_catalog.pg_proc p
                                    WHERE p.proname = w.name
                                      AND p.pronamespace NOT IN ('pg_catalog'::pg_catalog.regnamespace,
                                                                 'information_schema'::pg_catalog.regnamespace))
                    AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p
                                     WHERE p.proname = w.name
                                       AND p.pronamespace = 'pg_catalog'::pg_catalog.regnamespace))
            OR (NOT w.call AND EXISTS (SELECT 1 FROM pg_catalog.pg_class c
                                        WHERE c.relname = w.name AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')
                                          AND c.relnamespace NOT IN ('pg_catalog'::pg_catalog.regnamespace,
                                                                     'information_schema'::pg_catalog.regnamespace)
                                          AND c.relpersistence <> 't'));
        IF pg_catalog.cardinality(v_hits) > 0 THEN
            v_bad := v_bad || pg_catalog.format('%s (%s) uses %s without its schema', v_fn::pg_catalog.regprocedure,
                                                coalesce(v_from[pg_catalog.array_position(v_roots, v_fn)],
                                                         'called by one of them'),
                                                pg_catalog.array_to_string(v_hits, ', '));
        END IF;

        -- The functions it calls, with a schema or without, run with the
        -- same search path.
        v_todo := v_todo || ARRAY(
            SELECT p.oid
              FROM pg_catalog.regexp_matches(v_src, '([[:alpha:]_][\w$]*)\s*\(', 'g') m
              JOIN pg_catalog.pg_proc p ON p.proname = pg_catalog.lower(m[1])
             WHERE p.pronamespace NOT IN ('pg_catalog'::pg_catalog.regnamespace,
                                          'information_schema'::pg_catalog.regnamespace)
               AND p.oid <> ALL (v_seen));
    END LOOP;

    IF pg_catalog.cardinality(v_bad) > 0 THEN
        RAISE EXCEPTION 'functions run by indexes, constraints, defaults or triggers depend on the search path: %',
            pg_catalog.array_to_string(v_bad, '; ')
            USING HINT = 'Name the schema (public.name) or give the function SET search_path = public, pg_temp.';
    END IF;
END
$check$;
