-- The demo office runs the current client; no update is offered.
INSERT INTO tbVersion (Program, Version, UpVersion, Sha256, UpSha256)
VALUES ('Corvantis', 612, '1.0.0.0', '', '')
ON CONFLICT (Program) DO UPDATE SET Version = EXCLUDED.Version, UpVersion = EXCLUDED.UpVersion;
