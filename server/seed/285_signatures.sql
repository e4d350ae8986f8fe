-- Demo: the riders' signatures of some finished orders, today's and the
-- archive's: a start and a destination signature each, as the handsets send
-- them (a 16-bit little-endian point count, then x, y pairs; pad pixels).
CREATE FUNCTION pg_temp.le16(v integer) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
    SELECT set_byte(set_byte('\x0000'::bytea, 0, v & 255), 1, (v >> 8) & 255)
$$;

-- One stroke: its point count, then its points.
CREATE FUNCTION pg_temp.stroke(xs integer[], ys integer[]) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
    SELECT pg_temp.le16(cardinality(xs))
           || string_agg(pg_temp.le16(xs[i]) || pg_temp.le16(ys[i]), ''::bytea ORDER BY i)
      FROM generate_subscripts(xs, 1) i
$$;

-- A signature that varies with s: a written wave, a loop and an underline.
CREATE FUNCTION pg_temp.signature(s integer) RETURNS bytea
LANGUAGE sql IMMUTABLE AS $$
    SELECT (SELECT pg_temp.stroke(array_agg(30 + i * 7 ORDER BY i),
                                  array_agg(70 + round(28 * sin(i * (0.45 + (s % 5) * 0.05) + s))::integer ORDER BY i))
              FROM generate_series(0, 30 + s % 12) i)
        || (SELECT pg_temp.stroke(array_agg(round(330 + (18 + s % 7) * cos(t / 3.0))::integer ORDER BY t),
                                  array_agg(round(75 + (30 - s % 9) * sin(t / 3.0))::integer ORDER BY t))
              FROM generate_series(0, 19) t)
        || (SELECT pg_temp.stroke(array_agg(25 + i * 28 ORDER BY i), array_agg(128 + (i + s) % 3 ORDER BY i))
              FROM generate_series(0, 12) i)
$$;

INSERT INTO order_signatures (order_id, rider_id, which, info, strokes, signed_at)
SELECT o.order_id, o.rider_id, w.which, CASE WHEN r.android THEN 1 ELSE 0 END,
       pg_temp.signature(o.order_id * 2 + w.which),
       COALESCE(CASE WHEN w.which = 0 THEN o.dt_pickup ELSE o.dt_complete END, o.dt_register)
  FROM (SELECT order_id, rider_id, dt_pickup, dt_complete, dt_register FROM tbOrder
         WHERE state = 6 AND rider_id > 0 AND order_id % 3 = 0
        UNION ALL
        SELECT order_id, rider_id, dt_pickup, dt_complete, dt_register FROM tbOrderOld
         WHERE state = 6 AND rider_id > 0 AND order_id % 40 = 0) o
  JOIN riders r ON r.rider_id = o.rider_id
 CROSS JOIN (VALUES (0), (1)) w(which)
 ORDER BY o.order_id, w.which;
