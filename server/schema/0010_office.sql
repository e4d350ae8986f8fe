-- The office: coalitions, companies and their membership, company groups,
-- rider and dispatch groups, riders, customers, operators and the fare
-- reference rows that belong to a company. Texts are kept within the widths
-- the client reads them with (80 bytes = 39 characters).

CREATE TABLE coalitions (
    coalition_id   serial       PRIMARY KEY,
    name           varchar(39)  NOT NULL
);

-- A company or branch. company_id is the company code the operators log in
-- with; parent_code is the head office (the company itself for a head office).
CREATE TABLE companies (
    company_id          integer      PRIMARY KEY,
    center_code         smallint     NOT NULL DEFAULT 0,
    parent_code         smallint     NOT NULL DEFAULT 0,
    group_code          smallint     NOT NULL DEFAULT 0,
    master_code         integer      NOT NULL DEFAULT 0,
    link_code           integer      NOT NULL DEFAULT 0,
    company_no          smallint     NOT NULL DEFAULT 0,
    coalition_id        integer      REFERENCES coalitions,
    name                varchar(39)  NOT NULL,
    tel                 varchar(39)  NOT NULL DEFAULT '',
    cancel_tel          varchar(39)  NOT NULL DEFAULT '',
    fax                 varchar(39)  NOT NULL DEFAULT '',
    col17               varchar(39)  NOT NULL DEFAULT '',
    number_list         varchar(2047) NOT NULL DEFAULT '',
    col6                smallint     NOT NULL DEFAULT 0,
    col7                smallint     NOT NULL DEFAULT 0,
    col8                integer      NOT NULL DEFAULT 0,
    col9                integer      NOT NULL DEFAULT 0,
    col10               smallint     NOT NULL DEFAULT 0,
    order_init_value    smallint     NOT NULL DEFAULT 0,
    col12               smallint     NOT NULL DEFAULT 0,
    col18               smallint     NOT NULL DEFAULT 0,
    col19               integer      NOT NULL DEFAULT 0,
    col21               boolean      NOT NULL DEFAULT false,
    col22               integer      NOT NULL DEFAULT 0,
    col23               integer      NOT NULL DEFAULT 0,
    col24               integer      NOT NULL DEFAULT 0,
    col25               integer      NOT NULL DEFAULT 0,
    col26               boolean      NOT NULL DEFAULT false,
    col27               boolean      NOT NULL DEFAULT false,
    col28               boolean      NOT NULL DEFAULT false,
    col29               boolean      NOT NULL DEFAULT false,
    share_group_id      integer      NOT NULL DEFAULT 0,
    inner_share_id      smallint     NOT NULL DEFAULT 0,
    order_form_value    integer      NOT NULL DEFAULT 0,
    price_type          integer      NOT NULL DEFAULT 0,
    customer_value      integer      NOT NULL DEFAULT 0,
    order_flag1         boolean      NOT NULL DEFAULT false,
    order_flag2         boolean      NOT NULL DEFAULT false,
    list_value          smallint     NOT NULL DEFAULT 0,
    -- membership
    member_state        smallint     NOT NULL DEFAULT 1,  -- 0 locked, 2 suspended, else active
    member_value        integer      NOT NULL DEFAULT 0,
    order_state_mode    integer      NOT NULL DEFAULT 0,
    default_client_mode integer      NOT NULL DEFAULT 0,
    default_price_type  integer      NOT NULL DEFAULT 0,
    share_group_riders  boolean      NOT NULL DEFAULT false,
    rider_functions     boolean      NOT NULL DEFAULT false,
    card_merchant_id    varchar(127) NOT NULL DEFAULT '',
    share_default       smallint     NOT NULL DEFAULT 15,
    deleted             boolean      NOT NULL DEFAULT false
);
CREATE INDEX companies_parent ON companies (parent_code);
CREATE INDEX companies_coalition ON companies (coalition_id);

-- Named groups of a company group.
CREATE TABLE company_group_names (
    group_id    serial      PRIMARY KEY,
    group_code  integer     NOT NULL,
    name        varchar(39) NOT NULL
);

CREATE TABLE rider_groups (
    group_id    serial      PRIMARY KEY,
    company_id  integer     NOT NULL REFERENCES companies,
    name        varchar(39) NOT NULL
);

-- Dispatch groups of a call centre.
CREATE TABLE baecha_groups (
    group_id     serial      PRIMARY KEY,
    center_code  integer     NOT NULL,
    col1         integer     NOT NULL DEFAULT 0,
    name         varchar(39) NOT NULL
);

-- Child records of a head office.
CREATE TABLE company_children (
    child_id     serial       PRIMARY KEY,
    parent_code  integer      NOT NULL,
    col2         integer      NOT NULL DEFAULT 0,
    name         varchar(39)  NOT NULL DEFAULT '',
    text_value   varchar(2047) NOT NULL DEFAULT '',
    flag         boolean      NOT NULL DEFAULT false
);

-- Places registered by a company's users, per region (1-14).
CREATE TABLE user_places (
    data_id     serial      PRIMARY KEY,
    company_id  integer     NOT NULL REFERENCES companies,
    region      integer     NOT NULL,
    sido        varchar(39) NOT NULL DEFAULT '',
    place_name  varchar(39) NOT NULL,
    dong        varchar(39) NOT NULL DEFAULT '',
    col5        integer     NOT NULL DEFAULT 0,
    col6        integer     NOT NULL DEFAULT 0,
    col7        integer     NOT NULL DEFAULT 0,
    col8        integer     NOT NULL DEFAULT 0,
    value1      integer     NOT NULL DEFAULT 0,
    value2      integer     NOT NULL DEFAULT 0,
    sigungu     varchar(39) NOT NULL DEFAULT ''
);

-- Surcharge rules.
CREATE TABLE cost_by_day (
    cost_id     serial  PRIMARY KEY,
    company_id  integer NOT NULL REFERENCES companies,
    week_day    integer NOT NULL CHECK (week_day BETWEEN 1 AND 7), -- 1 Sunday
    amount      integer NOT NULL,
    percent     boolean NOT NULL DEFAULT false
);
CREATE TABLE cost_by_time (
    cost_id     serial  PRIMARY KEY,
    company_id  integer NOT NULL REFERENCES companies,
    start_hour  integer NOT NULL CHECK (start_hour BETWEEN 0 AND 23),
    end_hour    integer NOT NULL CHECK (end_hour BETWEEN 0 AND 24), -- exclusive, 0 = 24
    amount      integer NOT NULL,
    percent     boolean NOT NULL DEFAULT false,
    kind        integer NOT NULL DEFAULT 0
);
CREATE TABLE cost_by_way (
    company_id          integer PRIMARY KEY REFERENCES companies,
    round_trip          integer NOT NULL DEFAULT 0,
    via                 integer NOT NULL DEFAULT 0,
    express             integer NOT NULL DEFAULT 0,
    round_trip_percent  boolean NOT NULL DEFAULT false,
    via_percent         boolean NOT NULL DEFAULT false,
    express_percent     boolean NOT NULL DEFAULT false
);

-- Fare items and new cost types, in display order.
CREATE TABLE cost_items (
    item_id     serial      PRIMARY KEY,
    company_id  integer     NOT NULL REFERENCES companies,
    name        varchar(39) NOT NULL,
    sort_order  integer     NOT NULL DEFAULT 0
);
CREATE TABLE new_cost_types (
    type_id     serial      PRIMARY KEY,
    company_id  integer     NOT NULL REFERENCES companies,
    name        varchar(39) NOT NULL,
    sort_order  integer     NOT NULL DEFAULT 0
);

-- Server-wide values.
CREATE TABLE server_settings (
    name   text    PRIMARY KEY,
    value  integer NOT NULL
);
INSERT INTO server_settings (name, value) VALUES ('order_refresh_seconds', 5);

-- Exports of customer data.
CREATE TABLE customer_export_log (
    log_id        bigserial    PRIMARY KEY,
    company_id    integer      NOT NULL,
    operator_name text         NOT NULL,
    kind          integer      NOT NULL,
    row_count     integer      NOT NULL,
    logged        timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);

-- Call-centre operators. password_hash holds crypt(password, gen_salt('bf'));
-- NULL means no password was set yet (no login possible). It is never returned.
CREATE TABLE operators (
    user_id               serial       PRIMARY KEY,
    company_id            integer      NOT NULL REFERENCES companies,
    login_id              varchar(39)  NOT NULL DEFAULT '',
    password_hash         text,
    name                  varchar(39)  NOT NULL DEFAULT '',
    tel                   varchar(39)  NOT NULL DEFAULT '',
    mobile                varchar(39)  NOT NULL DEFAULT '',
    resident_no           varchar(39)  NOT NULL DEFAULT '',
    address               varchar(39)  NOT NULL DEFAULT '',
    bank                  varchar(39)  NOT NULL DEFAULT '',
    account_no            varchar(39)  NOT NULL DEFAULT '',
    memo                  varchar(511) NOT NULL DEFAULT '',
    hire_date             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    leave_date            timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    col14                 boolean      NOT NULL DEFAULT false,
    level                 smallint     NOT NULL DEFAULT 0,
    special_login         boolean      NOT NULL DEFAULT false,
    all_companies         boolean      NOT NULL DEFAULT false,
    right_rider_admin     boolean      NOT NULL DEFAULT false,
    right_customer_admin  boolean      NOT NULL DEFAULT false,
    right_settlement      boolean      NOT NULL DEFAULT false,
    right_order_history   boolean      NOT NULL DEFAULT false,
    right_send_sms        boolean      NOT NULL DEFAULT false,
    right_show_count      boolean      NOT NULL DEFAULT false,
    right_show_amount     boolean      NOT NULL DEFAULT false,
    right_rider_info      boolean      NOT NULL DEFAULT false,
    right_excel           boolean      NOT NULL DEFAULT false,
    right_rider_charge    boolean      NOT NULL DEFAULT false,
    right_rider_count     boolean      NOT NULL DEFAULT false,
    right_edit_past_order boolean      NOT NULL DEFAULT false,
    retired               boolean      NOT NULL DEFAULT false,
    changed_by            integer      NOT NULL DEFAULT 0,
    changed               timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
-- A login id is unique over every company; operators without one may repeat ''.
CREATE UNIQUE INDEX operators_login ON operators (login_id) WHERE login_id <> '';
CREATE INDEX operators_company ON operators (company_id);

-- Companies offered to an operator; none listed means the operator's own
-- head office and branches.
CREATE TABLE operator_companies (
    user_id     integer NOT NULL REFERENCES operators ON DELETE CASCADE,
    company_id  integer NOT NULL REFERENCES companies,
    PRIMARY KEY (user_id, company_id)
);

-- Riders: the master record. car_type 0 오토, 1 다마, 2 라보, 3 밴, 4 지하철, 5 트럭.
CREATE TABLE riders (
    rider_id                  serial        PRIMARY KEY,
    company_id                integer       NOT NULL REFERENCES companies,
    rider_no                  smallint      NOT NULL DEFAULT 0,
    name                      varchar(39)   NOT NULL,
    pda_phone                 varchar(39)   NOT NULL DEFAULT '',
    mobile                    varchar(39)   NOT NULL DEFAULT '',
    tel                       varchar(39)   NOT NULL DEFAULT '',
    balance                   integer       NOT NULL DEFAULT 0,
    server_flag               boolean       NOT NULL DEFAULT false,
    day_fee                   boolean       NOT NULL DEFAULT false,
    limited                   boolean       NOT NULL DEFAULT false,
    start_place               varchar(39)   NOT NULL DEFAULT '',
    post                      varchar(39)   NOT NULL DEFAULT '',
    address1                  varchar(511)  NOT NULL DEFAULT '',
    address2                  varchar(39)   NOT NULL DEFAULT '',
    resident_no               varchar(39)   NOT NULL DEFAULT '',
    hire_date                 timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    leave_date                timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    license_no                varchar(39)   NOT NULL DEFAULT '',
    policy_no                 varchar(39)   NOT NULL DEFAULT '',
    memo                      varchar(2047) NOT NULL DEFAULT '',
    retired                   boolean       NOT NULL DEFAULT false,
    prepaid                   boolean       NOT NULL DEFAULT false,
    sms_baecha                boolean       NOT NULL DEFAULT false,
    virtual_account           varchar(39)   NOT NULL DEFAULT '',
    insurance                 boolean       NOT NULL DEFAULT false,
    insurance_kind            smallint      NOT NULL DEFAULT 0,
    insurance_memo            varchar(2047) NOT NULL DEFAULT '',
    insurance_join            timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    insurance_end             timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    car_type                  integer       NOT NULL DEFAULT 0 CHECK (car_type BETWEEN 0 AND 5),
    rider_group_id            integer       NOT NULL DEFAULT 0,
    pay_kind                  integer       NOT NULL DEFAULT 0,
    withdraw_day              integer       NOT NULL DEFAULT 0,
    pay_amount                integer       NOT NULL DEFAULT 0,
    extra_deduct              integer       NOT NULL DEFAULT 0,
    day_deduct                integer       NOT NULL DEFAULT 0,
    base_charge               integer       NOT NULL DEFAULT 0,
    own_cash_rate             integer       NOT NULL DEFAULT 0,
    other_cash_rate           integer       NOT NULL DEFAULT 0,
    own_cash_won              boolean       NOT NULL DEFAULT false,
    other_cash_won            boolean       NOT NULL DEFAULT false,
    own_truck_cash_rate       integer       NOT NULL DEFAULT 0,
    other_truck_cash_rate     integer       NOT NULL DEFAULT 0,
    own_truck_cash_won        boolean       NOT NULL DEFAULT false,
    other_truck_cash_won      boolean       NOT NULL DEFAULT false,
    own_delay_minutes         integer       NOT NULL DEFAULT 0,
    own_delay_count           integer       NOT NULL DEFAULT 0,
    share_delay_minutes       integer       NOT NULL DEFAULT 0,
    share_delay_count         integer       NOT NULL DEFAULT 0,
    view_range                integer       NOT NULL DEFAULT 127,
    account_no                varchar(19)   NOT NULL DEFAULT '',
    account_holder            varchar(39)   NOT NULL DEFAULT '',
    bank_code                 integer       NOT NULL DEFAULT 0,
    own_credit_rate           integer       NOT NULL DEFAULT 0,
    other_credit_rate         integer       NOT NULL DEFAULT 0,
    own_credit_won            boolean       NOT NULL DEFAULT false,
    other_credit_won          boolean       NOT NULL DEFAULT false,
    own_truck_credit_rate     integer       NOT NULL DEFAULT 0,
    other_truck_credit_rate   integer       NOT NULL DEFAULT 0,
    own_truck_credit_won      boolean       NOT NULL DEFAULT false,
    other_truck_credit_won    boolean       NOT NULL DEFAULT false,
    baecha_group_id           integer       NOT NULL DEFAULT 0,
    pda_block                 boolean       NOT NULL DEFAULT false,
    refuse_cancel_sms         boolean       NOT NULL DEFAULT false,
    share_block               boolean       NOT NULL DEFAULT false,
    own_transfer_cash_rate    integer       NOT NULL DEFAULT 0,
    own_transfer_cash_won     boolean       NOT NULL DEFAULT false,
    own_transfer_credit_rate  integer       NOT NULL DEFAULT 0,
    own_transfer_credit_won   boolean       NOT NULL DEFAULT false,
    insurance_side            integer       NOT NULL DEFAULT 0,
    own_subway_cash_rate      integer       NOT NULL DEFAULT 0,
    other_subway_cash_rate    integer       NOT NULL DEFAULT 0,
    own_subway_cash_won       boolean       NOT NULL DEFAULT false,
    other_subway_cash_won     boolean       NOT NULL DEFAULT false,
    own_subway_credit_rate    integer       NOT NULL DEFAULT 0,
    other_subway_credit_rate  integer       NOT NULL DEFAULT 0,
    own_subway_credit_won     boolean       NOT NULL DEFAULT false,
    other_subway_credit_won   boolean       NOT NULL DEFAULT false,
    car_no                    varchar(39)   NOT NULL DEFAULT '',
    card_registered           boolean       NOT NULL DEFAULT false,
    own_calls_only            boolean       NOT NULL DEFAULT false,
    own_order_limit           integer       NOT NULL DEFAULT 0,
    share_order_limit         integer       NOT NULL DEFAULT 0,
    own_order_block           boolean       NOT NULL DEFAULT false,
    instant_withdraw          boolean       NOT NULL DEFAULT false,
    rider_grade               integer       NOT NULL DEFAULT 0,
    save_customer_pos         boolean       NOT NULL DEFAULT false,
    start_sign_check          boolean       NOT NULL DEFAULT true,
    dest_sign_check           boolean       NOT NULL DEFAULT true,
    car_ton                   integer       NOT NULL DEFAULT 0,
    car_body                  integer       NOT NULL DEFAULT 0,
    fee_per_order             boolean       NOT NULL DEFAULT false
);
CREATE INDEX riders_company ON riders (company_id);

-- Customers of a company.
CREATE TABLE customers (
    customer_id         serial        PRIMARY KEY,
    company_id          integer       NOT NULL REFERENCES companies,
    name                varchar(39)   NOT NULL,
    tel                 varchar(39)   NOT NULL DEFAULT '',
    col4                varchar(39)   NOT NULL DEFAULT '',
    base_dong           varchar(39)   NOT NULL DEFAULT '',
    col6                varchar(39)   NOT NULL DEFAULT '',
    address             varchar(2047) NOT NULL DEFAULT '',
    corporate           smallint      NOT NULL DEFAULT 0,
    done_count          smallint      NOT NULL DEFAULT 0,
    col10               integer       NOT NULL DEFAULT 0,
    mileage             integer       NOT NULL DEFAULT 0,
    col12               boolean       NOT NULL DEFAULT false,
    first_use           timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    last_use            timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    order_memo          varchar(2047) NOT NULL DEFAULT '',
    col16               varchar(39)   NOT NULL DEFAULT '',
    col17               smallint      NOT NULL DEFAULT 0,
    col18               integer       NOT NULL DEFAULT 0,
    col19               smallint      NOT NULL DEFAULT 0,
    col20               boolean       NOT NULL DEFAULT false,
    col21               varchar(2047) NOT NULL DEFAULT '',
    memo                varchar(2047) NOT NULL DEFAULT '',
    biz_name            varchar(39)   NOT NULL DEFAULT '',
    col24               integer       NOT NULL DEFAULT 0,
    pos_x               integer       NOT NULL DEFAULT 0,
    pos_y               integer       NOT NULL DEFAULT 0,
    no_baecha_happycall boolean       NOT NULL DEFAULT false,
    dept                varchar(39)   NOT NULL DEFAULT '',
    manager             varchar(39)   NOT NULL DEFAULT '',
    col30               varchar(39)   NOT NULL DEFAULT '',
    pay_kind            integer       NOT NULL DEFAULT 0 CHECK (pay_kind BETWEEN 0 AND 5),
    place_no1           integer       NOT NULL DEFAULT 0,
    place_no2           integer       NOT NULL DEFAULT 0,
    col34               integer       NOT NULL DEFAULT 0,
    col35               integer       NOT NULL DEFAULT 0,
    col36               integer       NOT NULL DEFAULT 0,
    manager_tel         varchar(39)   NOT NULL DEFAULT '',
    tel2                varchar(39)   NOT NULL DEFAULT '',
    col39               integer       NOT NULL DEFAULT 0,
    col40               integer       NOT NULL DEFAULT 0,
    col41               integer       NOT NULL DEFAULT 0,
    price_type          integer       NOT NULL DEFAULT -1,
    col43               varchar(39)   NOT NULL DEFAULT '',
    col44               varchar(39)   NOT NULL DEFAULT ''
);
CREATE INDEX customers_company ON customers (company_id);
CREATE INDEX customers_address ON customers (company_id, address);
