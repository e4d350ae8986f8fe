-- More demo customers: the offices together hold 20 000, most of them at the
-- head office of 한빛퀵서비스, so that the customer searches work at scale.
INSERT INTO customers (company_id, name, tel, base_dong, address, corporate, done_count, mileage,
    first_use, last_use, order_memo, memo, biz_name, pos_x, pos_y, dept, manager, pay_kind, manager_tel,
    tel2, price_type)
SELECT (ARRAY[1000, 1000, 1000, 1000, 1000, 1000, 1001, 1001, 2000, 2001])[1 + g % 10],
       CASE WHEN g % 5 = 0
            THEN (ARRAY['(주)','','','주식회사 ',''])[1 + h.h1 % 5] ||
                 (ARRAY['한빛','미래','대한','서울','강남','청솔','푸른','나래','새봄','동방','우리','다온',
                        '한울','가람','세종','백두','한결','온누리','초록','해솔'])[1 + h.h2 % 20] ||
                 (ARRAY['상사','전자','인쇄','디자인','물산','건설','약국','꽃집','세무사무소','법률사무소',
                        '치과','안경원','출판사','무역','기획','병원','부동산','베이커리'])[1 + h.h3 % 18]
            ELSE (ARRAY['김','이','박','최','정','강','조','윤','장','임','한','오','서','신','권','황','안',
                        '송','류','홍'])[1 + h.h1 % 20] ||
                 (ARRAY['민준','서연','도윤','서윤','시우','지우','하준','하윤','주원','지호','지민','수아',
                        '예준','지유','건우','채원','현우','은서','준서','다은','우진','예은','선우','수빈',
                        '연우','지아','유준','소율','정우','예린','승현','하은','영수','미경','정희','성호',
                        '경숙','상철','영희','동현'])[1 + h.h2 % 40] END,
       format('0%s-%s-%s', (ARRAY['2','2','2','31','32','2','2','51'])[1 + g % 8],
              100 + (g * 37) % 900, lpad(((g * 7919) % 10000)::text, 4, '0')),
       d.dong,
       d.gu || ' ' || d.dong || ' ' || (1 + (g * 31) % 900) || '-' || (1 + g % 40)
           || CASE WHEN g % 3 = 0 THEN ' ' || (ARRAY['한빛빌딩','미래타워','대한오피스텔','센트럴프라자',
                                                     '그린아파트','스카이뷰','청솔빌라'])[1 + g % 7]
                                           || ' ' || (1 + g % 20) || '층'
                   ELSE '' END,
       CASE WHEN g % 5 = 0 THEN 1 ELSE 0 END,
       (g * 17) % 300, (g * 100) % 20000,
       timestamp '2022-01-01' + (g % 1400) * interval '1 day',
       timestamp '2026-01-01' + (g % 8000) * interval '37 minutes',
       CASE WHEN g % 13 = 0 THEN '경비실에 맡겨 주세요' WHEN g % 17 = 0 THEN '도착 전 전화 요망' ELSE '' END,
       CASE WHEN g % 11 = 0 THEN '단골 고객' ELSE '' END,
       CASE WHEN g % 5 = 0 THEN (ARRAY['한빛','미래','대한','서울','강남','청솔','푸른','나래','새봄','동방',
                                       '우리','다온','한울','가람','세종','백두','한결','온누리','초록','해솔'])[1 + h.h2 % 20]
                                || '그룹' ELSE '' END,
       CASE WHEN g % 10 < 7 THEN 300000 + (g * 37) % 20000 ELSE 0 END,
       CASE WHEN g % 10 < 7 THEN 545000 + (g * 53) % 15000 ELSE 0 END,
       CASE WHEN g % 5 = 0 THEN (ARRAY['총무팀','경리팀','영업부','관리부','기획실'])[1 + g % 5] ELSE '' END,
       CASE WHEN g % 5 = 0 THEN (ARRAY['김','이','박','최','정'])[1 + g % 5] ||
                                (ARRAY['과장','대리','주임','부장','실장'])[1 + (g / 3) % 5] ELSE '' END,
       g % 6,
       format('010-%s-%s', lpad((1000 + (g * 61) % 9000)::text, 4, '0'), lpad(((g * 4481) % 10000)::text, 4, '0')),
       CASE WHEN g % 9 = 0 THEN format('031-%s-%s', 200 + g % 700, lpad((g % 10000)::text, 4, '0')) ELSE '' END,
       CASE WHEN g % 5 = 0 THEN 1 ELSE -1 END
  FROM generate_series(1, 20000 - (SELECT count(*) FROM customers)) g
  CROSS JOIN LATERAL (
      SELECT (hashint4(g::integer)::bigint + 2147483648) AS h1, (hashint4(g::integer + 100000)::bigint + 2147483648) AS h2,
             (hashint4(g::integer + 200000)::bigint + 2147483648) AS h3, (hashint4(g::integer + 300000)::bigint + 2147483648) AS h4) h
  CROSS JOIN LATERAL (
      SELECT (ARRAY['서울 강남구','서울 서초구','서울 마포구','서울 영등포구','서울 중구','서울 송파구',
                    '서울 종로구','서울 용산구','서울 성동구','서울 광진구'])[1 + h.h4 % 10] AS gu,
             (ARRAY[ARRAY['역삼동','삼성동','논현동'], ARRAY['서초동','반포동','방배동'],
                    ARRAY['서교동','합정동','망원동'], ARRAY['여의도동','당산동','문래동'],
                    ARRAY['태평로1가','명동','을지로2가'], ARRAY['잠실동','문정동','가락동'],
                    ARRAY['종로1가','혜화동','삼청동'], ARRAY['이태원동','한남동','용산동2가'],
                    ARRAY['성수동1가','왕십리동','금호동'], ARRAY['자양동','구의동','화양동']])
                 [1 + h.h4 % 10][1 + h.h3 % 3] AS dong) d;
ANALYZE customers;
