-- Demo server directory: every server is a stand-in peer on this machine.
INSERT INTO tbServerInfo (company_code, role, ip1, ip2, ip3, ip4, port) VALUES
    (0, 1, 127, 0, 0, 1, 8688),  -- caller-ID and message server
    -- database server for worker connections: ports are signed 16-bit, so the
    -- port of the demo cluster (above 32767) cannot be carried here
    (0, 2, 127, 0, 0, 1, 5432),
    (0, 3, 127, 0, 0, 1, 12101), -- update server (tools/update-server)
    (0, 4, 127, 0, 0, 1, 8090),  -- map server (web pages of web/)
    (0, 5, 127, 0, 0, 1, 8090)   -- web and FTP server
ON CONFLICT (company_code, role) DO UPDATE
    SET ip1 = EXCLUDED.ip1, ip2 = EXCLUDED.ip2, ip3 = EXCLUDED.ip3, ip4 = EXCLUDED.ip4, port = EXCLUDED.port;
