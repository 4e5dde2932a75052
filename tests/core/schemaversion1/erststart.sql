-- Rows a new Zelvano database needs before the first login.
-- Loaded after the schema, on SQLite and on PostgreSQL alike.
-- The user admin with PIN 1234 has full rights, change the PIN after the first login.

-- The company, the only row of Firmenstamm.
INSERT INTO Firmenstamm (Firma, Name_FI, Anschrift_FI, Strasse_FI, PLZ_FI, Ort_FI, Bankleitzahl, Bankkontonummer, Fusstext1, Fusstext2, Fusstext3, Fusstext4, Fusstext1_e, Fusstext2_e, Fusstext3_e, Fusstext4_e, Fusstext1_f, Fusstext2_f, Fusstext3_f, Fusstext4_f, Fusstext1_s, Fusstext2_s, Fusstext3_s, Fusstext4_s, Fusstext1_n, Fusstext2_n, Fusstext3_n, Fusstext4_n, LogoPfad, Waehrungskuerzel, EMAIL1)
VALUES (1, 'Mein Reisebüro', '<p>Mein Reisebüro</p>', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '€', '');

-- The first user, with full rights.
INSERT INTO Angestellte (ID_Ang, Name, BenutzerLogin, PIN, RechteStatus, Anrede, Berufsbezeichnung, Telefon, Strasse, PLZ, Ort, Land)
VALUES (1, 'admin', 'admin', 1234, 0, '', '', '', '', '', '', 'Österreich');

-- One customer group, one article group and one trip type, so that customers,
-- articles and trips can be created right away.
INSERT INTO Kundengruppen (Kundengruppe, Name_KG)
VALUES (1, 'Allgemein');
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (1, 'Allgemein');
INSERT INTO Vorgangstypen (Vorgangstyp, Text_kurz)
VALUES (1, 'Busreise');
