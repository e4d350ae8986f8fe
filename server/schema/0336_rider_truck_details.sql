-- What the truck-driver record keeps beside the rider's master record:
-- employment, qualification and training, business registration, the
-- driver's web login (its password only as a hash) and the vehicle's
-- registration data. One row per rider, made by the first save.
CREATE TABLE rider_truck_details (
    rider_id            integer       PRIMARY KEY REFERENCES riders ON DELETE CASCADE,
    employed_pos        integer       NOT NULL DEFAULT 0 CHECK (employed_pos IN (0, 1)),
    hired               boolean       NOT NULL DEFAULT false,
    training_joined     boolean       NOT NULL DEFAULT false,
    proxy_report        boolean       NOT NULL DEFAULT false,
    qualification_no    varchar(39)   NOT NULL DEFAULT '',
    license_date        timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    qualification_date  timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    training_date       timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    model_year          timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    registration_date   timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    permit_date         timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
    training_year       varchar(39)   NOT NULL DEFAULT '',
    business_no         varchar(39)   NOT NULL DEFAULT '',
    login_id            varchar(39)   NOT NULL DEFAULT '',
    password_hash       text          NOT NULL DEFAULT '',
    vehicle_name        varchar(39)   NOT NULL DEFAULT '',
    tonnage             varchar(39)   NOT NULL DEFAULT '',
    chassis_no          varchar(39)   NOT NULL DEFAULT '',
    garage              varchar(511)  NOT NULL DEFAULT '',
    main_office         varchar(511)  NOT NULL DEFAULT '',
    vehicle_class       integer       NOT NULL DEFAULT 0 CHECK (vehicle_class BETWEEN 0 AND 4),
    body_type           integer       NOT NULL DEFAULT 0 CHECK (body_type BETWEEN 0 AND 6)
);
