-- Demo data of Zelvano: the tour operator Alpenblick Reisen GmbH in Gmunden.
-- Loaded after erststart.sql, on SQLite and on PostgreSQL alike. It adds a second
-- user (sabine, PIN 2222, restricted rights, admin keeps full rights), customers,
-- articles, object types and three trips of 2027 with plans, bookings and contingents.
-- Every e-mail address lies in a reserved example domain.

-- Letterhead and footers of the company.
UPDATE Firmenstamm SET
    Name_FI = 'Alpenblick Reisen GmbH',
    Anschrift_FI = '<p><span style="font-size:14pt"><b>Alpenblick Reisen GmbH</b></span><br />Seestraße 14<br />4810 Gmunden<br />Österreich</p>',
    Strasse_FI = 'Seestraße 14',
    PLZ_FI = '4810',
    Ort_FI = 'Gmunden',
    Bankleitzahl = 'SKRBAT21',
    Bankkontonummer = 'AT363477700012345678',
    Fusstext1 = '<p><b>Bankverbindung</b><br />Salzkammergut Regionalbank<br />IBAN AT36 3477 7000 1234 5678<br />BIC SKRBAT21</p>',
    Fusstext2 = '<p><b>Kontakt</b><br />Tel. +43 7612 61 200<br />office@alpenblick-reisen.example<br />www.alpenblick-reisen.example</p>',
    Fusstext3 = '<p><b>Firmenbuch</b><br />FN 412345 k, Landesgericht Wels<br />UID ATU 71234567<br />GISA-Zahl 31234567</p>',
    Fusstext4 = '<p><b>Geschäftsführung</b><br />Mag. Katharina Steinbichler<br />Reiseveranstalter gemäß<br />Pauschalreiseverordnung</p>',
    Waehrungskuerzel = '€',
    EMAIL1 = 'office@alpenblick-reisen.example'
WHERE Firma = 1;

-- A second user with restricted rights (RechteStatus 1).
INSERT INTO Angestellte (ID_Ang, Name, BenutzerLogin, PIN, RechteStatus, Anrede, Berufsbezeichnung, Telefon, Email, Strasse, PLZ, Ort, Land, Geburtstag, KassaEingeschraenkt, Sonstiges1, Bankname, Kontoinhaber, IBAN, SWIFT)
VALUES (2, 'sabine', 'sabine', 2222, 1, 'Frau', 'Reiseberaterin', '+43 7612 61 200-12', 'sabine.hofbauer@alpenblick-reisen.example', 'Traunsteinstraße 8', '4810', 'Gmunden', 'Österreich', '1988-05-23 00:00:00', 1, 'Teilzeit Mo bis Do', 'Salzkammergut Regionalbank', 'Sabine Hofbauer', 'AT02 3477 7000 9876 5432', 'SKRBAT21');

-- Customer groups. Group 1 Allgemein comes from erststart.sql.
INSERT INTO Kundengruppen (Kundengruppe, Name_KG)
VALUES (2, 'Privatkunden');
INSERT INTO Kundengruppen (Kundengruppe, Name_KG)
VALUES (3, 'Firmenkunden');
INSERT INTO Kundengruppen (Kundengruppe, Name_KG)
VALUES (4, 'Reisebüros/Vermittler');
INSERT INTO Kundengruppen (Kundengruppe, Name_KG)
VALUES (5, 'Vereine');

-- Article groups. Group 1 Allgemein comes from erststart.sql.
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (2, 'Beförderung');
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (3, 'Unterkunft');
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (4, 'Verpflegung');
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (5, 'Eintritte/Tickets');
INSERT INTO Artikelgruppen (Artikelgruppe, Name_AG)
VALUES (6, 'Gebühren');

-- Trip types. Type 1 Busreise comes from erststart.sql.
INSERT INTO Vorgangstypen (Vorgangstyp, Text_kurz)
VALUES (2, 'Flugreise');
INSERT INTO Vorgangstypen (Vorgangstyp, Text_kurz)
VALUES (3, 'Schiffsreise');
INSERT INTO Vorgangstypen (Vorgangstyp, Text_kurz)
VALUES (4, 'Tagesfahrt');
INSERT INTO Vorgangstypen (Vorgangstyp, Text_kurz)
VALUES (5, 'Veranstaltung');

-- Customers of company 1. Suchbegriff is the first 20 characters of the name,
-- as the customer screen fills it.
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, Markierung)
VALUES (1, 1, 'Öhlinger Maria', '', 'Hauptstraße 12', 'Österreich', '4810', 'Gmunden', 2, 'Öhlinger Maria', '+43 7612 45120', '+43 664 2318845', 'maria.oehlinger@example.com', 'Frau', '', '2025-02-14 10:23:00', 1);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 2, 'Öhlinger Franz', '', 'Hauptstraße 12', 'Österreich', '4810', 'Gmunden', 2, 'Öhlinger Franz', '+43 7612 45120', '+43 664 2318846', '', 'Herr', '', '2025-02-14 10:26:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 3, 'Müller Hans-Peter', '', 'Lindenweg 5', 'Deutschland', '83395', 'Freilassing', 2, 'Müller Hans-Peter', '+49 8654 61234', '+49 171 4456712', 'hp.mueller@example.org', 'Herr', 'Dipl.-Ing.', '2025-03-02 14:05:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 4, 'Müller Ingrid', '', 'Lindenweg 5', 'Deutschland', '83395', 'Freilassing', 2, 'Müller Ingrid', '+49 8654 61234', '', 'ingrid.mueller@example.org', 'Frau', '', '2025-03-02 14:07:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, Anmerkung)
VALUES (1, 5, 'Weiß Gertrud', '', 'Salzburger Straße 44', 'Österreich', '5020', 'Salzburg', 2, 'Weiß Gertrud', '+43 662 874512', '+43 676 5123498', 'g.weiss@example.net', 'Frau', '', '2025-03-19 09:41:00', 'Wünscht immer ein Einzelzimmer, Nichtraucherin.');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 6, 'Huber Johann', '', 'Kirchengasse 3', 'Österreich', '4020', 'Linz', 2, 'Huber Johann', '+43 732 771245', '+43 664 8812003', 'johann.huber@example.com', 'Herr', '', '2025-04-07 16:12:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 7, 'Huber Theresia', '', 'Kirchengasse 3', 'Österreich', '4020', 'Linz', 2, 'Huber Theresia', '+43 732 771245', '', '', 'Frau', '', '2025-04-07 16:14:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 8, 'Gruber Andreas', '', 'Am Anger 7', 'Österreich', '6020', 'Innsbruck', 2, 'Gruber Andreas', '+43 512 583310', '+43 650 3341278', 'andreas.gruber@example.com', 'Herr', 'Mag.', '2025-04-22 11:30:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, Markierung)
VALUES (1, 9, 'Schwarzenbacher Elisabeth', '', 'Sonnleiten 21', 'Österreich', '5350', 'Strobl', 2, 'Schwarzenbacher Elis', '+43 6137 7312', '', 'e.schwarzenbacher@example.net', 'Frau', '', '2025-05-05 08:55:00', 3);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 10, 'Pichler Karl', '', 'Dorfplatz 1', 'Österreich', '5700', 'Zell am See', 2, 'Pichler Karl', '+43 6542 72210', '+43 664 1209934', 'karl.pichler@example.com', 'Herr', '', '2025-05-16 13:20:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 11, 'Bauer Monika', '', 'Wiener Straße 88', 'Österreich', '3100', 'St. Pölten', 2, 'Bauer Monika', '+43 2742 35120', '+43 699 11223344', 'monika.bauer@example.org', 'Frau', '', '2025-06-03 10:02:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 12, 'Wagner Stefan', '', 'Goethestraße 21', 'Deutschland', '94032', 'Passau', 2, 'Wagner Stefan', '+49 851 4912230', '+49 160 9876123', 'stefan.wagner@example.org', 'Herr', '', '2025-06-18 15:44:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 13, 'Hofer Anna', '', 'Bahnhofstrasse 14', 'Schweiz', '9000', 'St. Gallen', 2, 'Hofer Anna', '+41 71 2223344', '+41 79 1234567', 'anna.hofer@example.net', 'Frau', '', '2025-07-01 09:10:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 14, 'Steiner Urs', '', 'Seestrasse 120', 'Schweiz', '8002', 'Zürich', 2, 'Steiner Urs', '+41 44 2019988', '+41 78 6543210', 'urs.steiner@example.net', 'Herr', 'Dr.', '2025-07-01 09:18:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 15, 'D''Angelo Marco', '', 'Via Roma 15', 'Italien', '38066', 'Riva del Garda', 2, 'D''Angelo Marco', '+39 0464 552233', '+39 333 1234567', 'marco.dangelo@example.com', 'Herr', '', '2025-07-15 17:30:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 16, 'Fischer Brigitte', '', 'Mozartstraße 9', 'Deutschland', '80336', 'München', 2, 'Fischer Brigitte', '+49 89 5432198', '', 'brigitte.fischer@example.org', 'Frau', '', '2025-08-04 12:00:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 17, 'Leitner Josef', '', 'Grazer Straße 30', 'Österreich', '8010', 'Graz', 2, 'Leitner Josef', '+43 316 824411', '+43 664 5566778', 'josef.leitner@example.com', 'Herr', '', '2025-08-20 10:45:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 18, 'Mayr Christine', '', 'Marktplatz 2', 'Österreich', '4600', 'Wels', 2, 'Mayr Christine', '+43 7242 46610', '', 'christine.mayr@example.com', 'Frau', '', '2025-09-09 14:25:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 19, 'Eder Rupert', '', 'Hauptplatz 6', 'Österreich', '4840', 'Vöcklabruck', 2, 'Eder Rupert', '+43 7672 22451', '+43 676 9981122', '', 'Herr', '', '2025-09-23 09:05:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 20, 'Schuster Helga', '', 'Ringstraße 17', 'Österreich', '9020', 'Klagenfurt', 2, 'Schuster Helga', '+43 463 512270', '', 'helga.schuster@example.net', 'Frau', '', '2025-10-06 11:11:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 21, 'Moser Walter', '', 'Feldgasse 4', 'Österreich', '7000', 'Eisenstadt', 2, 'Moser Walter', '+43 2682 63390', '+43 664 7012345', 'walter.moser@example.com', 'Herr', '', '2025-10-21 16:40:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 22, 'Brunner Sophie', '', 'Obere Bahnhofstraße 3', 'Österreich', '6850', 'Dornbirn', 2, 'Brunner Sophie', '+43 5572 22911', '+43 650 2233445', 'sophie.brunner@example.org', 'Frau', '', '2025-11-03 08:30:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, Anmerkung, Markierung)
VALUES (1, 23, 'Reiter Elfriede', '', 'Linzer Straße 55', 'Österreich', '4400', 'Steyr', 2, 'Reiter Elfriede', '+43 7252 53380', '', '', 'Frau', '', '2025-11-17 10:20:00', 'Reist gemeinsam mit Frau O''Neill aus Steyr, bitte Sitzplätze nebeneinander reservieren.', 2);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 24, 'Schmid Ludwig', '', 'Nymphenburger Straße 140', 'Deutschland', '80636', 'München', 2, 'Schmid Ludwig', '+49 89 1239876', '+49 172 3344556', 'ludwig.schmid@example.org', 'Herr', '', '2025-12-01 13:13:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 25, 'Wimmer Rosa', '', 'Hauptstraße 101', 'Österreich', '3500', 'Krems an der Donau', 2, 'Wimmer Rosa', '+43 2732 85540', '', 'rosa.wimmer@example.com', 'Frau', '', '2026-01-12 09:00:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 26, 'Lehner Günther', '', 'Schlossweg 8', 'Österreich', '4780', 'Schärding', 2, 'Lehner Günther', '+43 7712 31145', '+43 664 4455667', 'guenther.lehner@example.com', 'Herr', 'Ing.', '2026-01-26 15:15:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, TelefonFirma, FaxNummer, Homepage, UIDNummer, Steuernummer, Nettotage, Anmerkung)
VALUES (1, 27, 'Alpentechnik Huber GmbH', 'z. Hd. Frau Petra Lang', 'Industriestraße 12', 'Österreich', '4050', 'Traun', 3, 'Alpentechnik Huber G', '+43 7229 61500', '', 'personal@alpentechnik.example', 'Firma', '', '2026-02-02 10:00:00', '+43 7229 61500-30', '+43 7229 61500-99', 'www.alpentechnik.example', 'ATU56781234', '46 123/4567', 14, 'Betriebsausflug jährlich im Herbst, Rechnung an die Personalabteilung.');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, UIDNummer, Nettotage, Skontotage, Skontoprozent)
VALUES (1, 28, 'Brauerei Schlossberg AG', 'Personalabteilung', 'Brauhausgasse 1', 'Österreich', '4910', 'Ried im Innkreis', 3, 'Brauerei Schlossberg', '+43 7752 83300', '', 'ausflug@brauerei-schlossberg.example', 'Firma', '', '2026-02-10 11:20:00', 'ATU60011223', 30, 10, 2.00);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, UIDNummer, Nettotage, Anmerkung)
VALUES (1, 29, 'Reisebüro Sonnenschein Gesellschaft m.b.H.', 'Frau Karin Aigner', 'Theatergasse 5', 'Österreich', '4020', 'Linz', 4, 'Reisebüro Sonnensche', '+43 732 660012', '', 'buchung@sonnenschein-reisen.example', 'Firma', '', '2026-02-17 09:30:00', 'ATU33445566', 14, 'Vermittlerin, 10 % Provision auf den Reisepreis vereinbart.');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, UIDNummer, MWST, InnerGemLieferung, Nettotage)
VALUES (1, 30, 'Viaggi Lago di Garda S.r.l.', 'Sig. Paolo Benedetti', 'Viale Rovereto 44', 'Italien', '38066', 'Riva del Garda', 4, 'Viaggi Lago di Garda', '+39 0464 556677', '', 'info@viaggi-lagodigarda.example', 'Firma', '', '2026-03-03 14:00:00', 'IT01234567890', 0, 1, 30);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, UIDNummer, Nettotage)
VALUES (1, 31, 'Reisewelt Passau', 'Inh. Klaus Berger', 'Ludwigstraße 18', 'Deutschland', '94032', 'Passau', 4, 'Reisewelt Passau', '+49 851 3301234', '', 'info@reisewelt-passau.example', 'Firma', '', '2026-03-10 16:00:00', 'DE123456789', 14);
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum, Anmerkung)
VALUES (1, 32, 'Trachtenverein Edelweiß Mondsee', 'Obfrau Hermine Aigner', 'Marktplatz 9', 'Österreich', '5310', 'Mondsee', 5, 'Trachtenverein Edelw', '+43 6232 2210', '+43 664 3322110', 'obfrau@edelweiss-mondsee.example', 'Verein', '', '2026-03-24 19:00:00', 'Vereinsausflug mit rund 40 Mitgliedern, Anzahlung über das Vereinskonto.');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 33, 'Seniorenbund Ortsgruppe Gmunden', 'z. Hd. Herrn Alois Stadler', 'Kuferzeile 20', 'Österreich', '4810', 'Gmunden', 5, 'Seniorenbund Ortsgru', '+43 7612 70911', '', 'seniorenbund-gmunden@example.org', 'Verein', '', '2026-04-08 10:10:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 34, 'Musikverein Harmonie Bad Ischl', 'Kapellmeister Florian Reisenbichler', 'Kaiser-Franz-Josef-Straße 3', 'Österreich', '4820', 'Bad Ischl', 5, 'Musikverein Harmonie', '+43 6132 23344', '', 'obmann@harmonie-ischl.example', 'Verein', '', '2026-04-21 20:15:00');
INSERT INTO Kundenstamm (Firma, Kunde, Name_KU, Zusatzname_KU, Strasse_Hnr, Land, PLZ, Ort, Kundengruppe, Suchbegriff, TelefonPrivat, MobilTelefon, EMail1, Anrede, Titel, Anlagedatum)
VALUES (1, 35, 'Kaiser Robert', '', 'Esplanade 10', 'Österreich', '4820', 'Bad Ischl', 1, 'Kaiser Robert', '+43 6132 27788', '+43 676 1100220', 'robert.kaiser@example.net', 'Herr', '', '2026-05-06 12:45:00');

-- A few history entries.
INSERT INTO Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang)
VALUES (1, 1, '2026-11-05 10:12:00', 'Anfrage Gardasee', 'Fragt nach einem Zimmer mit Seeblick für die Gardasee-Reise. Rückruf zugesagt.');
INSERT INTO Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang)
VALUES (1, 1, '2026-11-09 15:40:00', 'Rückruf', 'Zimmer mit Seeblick beim Hotel angefragt, Bestätigung folgt.');
INSERT INTO Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang)
VALUES (1, 5, '2026-12-01 09:05:00', 'Einzelzimmer', 'Einzelzimmer für Gardasee reserviert.');
INSERT INTO Kundenhistorie (Firma, Kunde, DatumZeit, Text_kurz, Text_lang)
VALUES (1, 29, '2026-10-14 11:00:00', 'Provision', 'Provisionsvereinbarung für 2027 unterschrieben zurückerhalten.');

-- Articles. The VAT group MWST 1 to 4 stands for the rates A to D of the settings.
-- TEXT named "." carries text-only positions, whose article line is not printed.
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('BUS01', 'Busplatz Standard', '<p>Fahrt im modernen Fernreisebus mit Klimaanlage, WC und Bordküche.</p>', 2, 89.00, 79.00, 0.00, 52.00, 2, 'Pers.', 'Busplatz Standard', '2026-01-10 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('BUS02', 'Busplatz Komfort vorne', '<p>Sitzplatz in den ersten drei Reihen mit besonders guter Sicht.</p>', 2, 109.00, 99.00, 0.00, 52.00, 2, 'Pers.', 'Busplatz Komfort vor', '2026-01-11 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('BUS-KIND', 'Busplatz Kind bis 12 Jahre', '', 2, 49.00, 0.00, 0.00, 30.00, 2, 'Pers.', 'Busplatz Kind bis 12', '2026-01-12 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('BUS-TRANS', 'Bustransfer Linz–Passau', '<p>Transfer vom Busbahnhof Linz zur Schiffsanlegestelle Passau und zurück.</p>', 2, 35.00, 0.00, 0.00, 18.00, 2, 'Pers.', 'Bustransfer Linz–Pas', '2026-01-13 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('FLUG-ECO', 'Flug Economy Wien–Palma', '<p>Hin- und Rückflug inklusive 20 kg Freigepäck.</p>', 2, 249.00, 219.00, 0.00, 180.00, 4, 'Pers.', 'Flug Economy Wien–Pa', '2026-01-14 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('DZ-HP', 'Doppelzimmer Halbpension', '<p>Preis pro Person und Nacht im Doppelzimmer mit Frühstücksbuffet und Abendessen.</p>', 3, 78.00, 72.00, 0.00, 55.00, 2, 'Nacht', 'Doppelzimmer Halbpen', '2026-01-15 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('DZ-FR', 'Doppelzimmer Frühstück', '<p>Preis pro Person und Nacht im Doppelzimmer mit Frühstücksbuffet.</p>', 3, 65.00, 59.00, 0.00, 45.00, 2, 'Nacht', 'Doppelzimmer Frühstü', '2026-01-16 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('EZ-HP', 'Einzelzimmer Halbpension', '<p>Preis pro Nacht im Einzelzimmer mit Frühstücksbuffet und Abendessen.</p>', 3, 98.00, 92.00, 0.00, 70.00, 2, 'Nacht', 'Einzelzimmer Halbpen', '2026-01-17 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('EZZ', 'Einzelzimmerzuschlag', '', 3, 22.00, 0.00, 0.00, 15.00, 2, 'Nacht', 'Einzelzimmerzuschlag', '2026-02-10 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('SCHIFF-AK', 'Außenkabine Donaukreuzfahrt', '<p>Zweibett-Außenkabine mit Panoramafenster, Vollpension an Bord.</p>', 3, 1290.00, 1190.00, 0.00, 950.00, 3, 'Pers.', 'Außenkabine Donaukre', '2026-02-11 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('SCHIFF-IK', 'Innenkabine Donaukreuzfahrt', '<p>Zweibett-Innenkabine, Vollpension an Bord.</p>', 3, 990.00, 920.00, 0.00, 720.00, 3, 'Pers.', 'Innenkabine Donaukre', '2026-02-12 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('HP', 'Halbpension', '', 4, 28.00, 0.00, 0.00, 18.00, 1, 'Pers.', 'Halbpension', '2026-02-13 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('MENUE3', 'Abendessen 3-Gang-Menü', '', 4, 32.00, 0.00, 0.00, 21.00, 1, 'Pers.', 'Abendessen 3-Gang-Me', '2026-02-14 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('GALA', 'Galaabend mit Menü', '<p>Festliches 4-Gang-Menü mit Live-Musik, Aperitif inklusive.</p>', 4, 59.00, 49.00, 0.00, 38.00, 1, 'Pers.', 'Galaabend mit Menü', '2026-02-15 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('GETR', 'Getränkepaket', '<p>Tischgetränke zu allen Mahlzeiten an Bord.</p>', 4, 85.00, 0.00, 0.00, 50.00, 1, 'Pers.', 'Getränkepaket', '2026-02-16 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('TK-ARENA', 'Eintritt Arena di Verona', '<p>Opernabend in der Arena, Sitzplatz Poltronissima oder Gradinata.</p>', 5, 78.00, 58.00, 0.00, 65.00, 1, 'stk', 'Eintritt Arena di Ve', '2026-02-17 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('TK-SCHOEN', 'Eintritt Schloss Schönbrunn', '<p>Grand Tour mit Audioguide.</p>', 5, 26.00, 0.00, 0.00, 22.00, 1, 'stk', 'Eintritt Schloss Sch', '2026-03-10 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('TK-OPER', 'Staatsoper Wien Kategorie B', '', 5, 145.00, 0.00, 0.00, 128.00, 1, 'stk', 'Staatsoper Wien Kate', '2026-03-11 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('SCHIFF-RF', 'Schifffahrt Gardasee', '<p>Rundfahrt Riva – Malcesine – Limone.</p>', 5, 24.00, 0.00, 0.00, 17.00, 2, 'stk', 'Schifffahrt Gardasee', '2026-03-12 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('RRV', 'Reiserücktrittsversicherung', '<p>Preis 1 bis 1.000 Euro Reisepreis, Preis 2 bis 2.000 Euro Reisepreis.</p>', 6, 39.00, 59.00, 0.00, 30.00, 4, 'Pers.', 'Reiserücktrittsversi', '2026-03-13 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('KURTAXE', 'Kurtaxe', '', 6, 2.50, 0.00, 0.00, 2.50, 4, 'Nacht', 'Kurtaxe', '2026-03-14 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('BEARB', 'Bearbeitungsgebühr', '', 6, 15.00, 0.00, 0.00, 0.00, 1, 'stk', 'Bearbeitungsgebühr', '2026-03-15 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum)
VALUES ('REISELEIT', 'Reiseleitung pauschal', '', 1, 45.00, 0.00, 0.00, 30.00, 1, 'Pers.', 'Reiseleitung pauscha', '2026-03-16 09:00:00');
INSERT INTO Artikelstamm (Artikel, Name_AR, Beschreibung_AR, Artikelgruppe, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Einheit, Suchbegriff, Anlagedatum, Sonstiges1)
VALUES ('TEXT', '.', '', 1, 0.00, 0.00, 0.00, 0.00, 1, '', 'Textzeile', '2026-03-17 09:00:00', 'Nur Text, die Artikelzeile wird nicht gedruckt');

-- Plan object types. Busplatz is drawn small (Format 2), the others large.
-- Colours are 0x00BBGGRR, -2147483633 is the button-face colour.
-- Artikel1 of a type is what a booking on such an object invoices.
-- Bildpfad and the trips' GrafikPfadLasche name pictures of db/bilder by their
-- file name; provisioning copies them into BilderArchiv and stores full paths.
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (1, 'Busplatz', 'busplatz.png', 2, 15128749, 1, 1, 'BUS01', '', '', '', '');
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (2, 'Doppelzimmer', 'doppelzimmer.png', 1, 13499135, 1, 2, 'DZ-HP', 'KURTAXE', '', '', '');
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (3, 'Einzelzimmer', 'einzelzimmer.png', 1, 13434828, 1, 1, 'EZ-HP', 'KURTAXE', '', '', '');
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (4, 'Tisch 8 Personen', 'tisch8.png', 1, -2147483633, 1, 8, 'GALA', '', '', '', '');
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (5, 'Kabine', 'kabine.png', 1, 12903679, 1, 2, 'SCHIFF-AK', '', '', '', '');
INSERT INTO GastroObjektTypen (ID_TypNr, Bezeichnung, Bildpfad, Format, ObjektTypFarbe, BeiXKundenAufRot, AnzahlRotKunden, Artikel1, Artikel2, Artikel3, Artikel4, Artikel5)
VALUES (10, 'Tisch 4 Personen', 'tisch4.png', 1, 11788021, 1, 4, 'GALA', '', '', '', '');

-- Three trips of 2027.
INSERT INTO Vorgaenge (ID_VG, Text_kurz, Text_lang, Vorgangstyp, DatumZeit, DatumZeitBis, Buchungsnummer, Sichtbar, Markierung, Sonstiges1, BezeichnungLasche1, GrafikPfadLasche1, XPositionImage1, YPositionImage1, Status1Bezeichnung, BezeichnungLasche2, GrafikPfadLasche2, XPositionImage2, YPositionImage2, Status2Bezeichnung, BezeichnungLasche3, GrafikPfadLasche3, XPositionImage3, YPositionImage3, Status3Bezeichnung)
VALUES (1, 'Gardasee Frühlingsreise', '<p>6 Tage Riva del Garda, Hotel Lago Blu, Ausflüge nach Verona und Malcesine.</p>', 1, '2027-04-19 00:00:00', '2027-04-24 00:00:00', 'GS-2027-01', 1, 0, 'Reiseleitung: Sabine Hofbauer', 'Bus', 'reisebus.png', 20, 30, 'bezahlt', 'Hotel', 'hotelflur.png', 20, 30, 'reserviert', 'Restaurant', 'restaurant.png', 20, 30, 'ausgebucht');
INSERT INTO Vorgaenge (ID_VG, Text_kurz, Text_lang, Vorgangstyp, DatumZeit, DatumZeitBis, Buchungsnummer, Sichtbar, Markierung, Sonstiges1, BezeichnungLasche1, GrafikPfadLasche1, XPositionImage1, YPositionImage1, Status1Bezeichnung, BezeichnungLasche2, GrafikPfadLasche2, XPositionImage2, YPositionImage2, Status2Bezeichnung, BezeichnungLasche3, GrafikPfadLasche3, XPositionImage3, YPositionImage3, Status3Bezeichnung)
VALUES (2, 'Wien Adventzauber', '<p>3 Tage Wien mit Christkindlmarkt, Schloss Schönbrunn und Opernabend.</p>', 1, '2027-12-03 00:00:00', '2027-12-05 00:00:00', 'WA-2027-02', 1, 1, 'Hotel Kaiserhof, Wien 4', 'Bus', 'reisebus.png', 20, 30, 'bezahlt', 'Hotel', '', 0, 0, 'Option', 'Konzert', '', 0, 0, 'gesperrt');
INSERT INTO Vorgaenge (ID_VG, Text_kurz, Text_lang, Vorgangstyp, DatumZeit, DatumZeitBis, Buchungsnummer, Sichtbar, Markierung, Sonstiges1, BezeichnungLasche1, GrafikPfadLasche1, XPositionImage1, YPositionImage1, Status1Bezeichnung, BezeichnungLasche2, GrafikPfadLasche2, XPositionImage2, YPositionImage2, Status2Bezeichnung, BezeichnungLasche3, GrafikPfadLasche3, XPositionImage3, YPositionImage3, Status3Bezeichnung)
VALUES (3, 'Donaukreuzfahrt Passau–Budapest', '<p>8 Tage mit MS Donauprinzessin von Passau über Wien und Bratislava nach Budapest.</p>', 3, '2027-06-12 00:00:00', '2027-06-19 00:00:00', 'DK-2027-03', 1, 2, 'Anreise mit Bustransfer ab Linz', 'Bus', '', 0, 0, 'bezahlt', 'Schiff', 'schiffsdeck.png', 20, 30, 'Anzahlung offen', 'Restaurant', '', 0, 0, 'gesperrt');

-- Plan objects. Occupied objects whose type turns red at a number of customers
-- carry status 3 as the plan window would have set it.
-- Trip 1, tab 1: a coach with 50 seats, rows of four either side of the aisle,
-- the middle door in row 7. Booked seats are red, a few are reserved (yellow)
-- or paid (green).
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 1, 1, 'Busplatz', 170, 64, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 2, 1, 'Busplatz', 170, 102, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 3, 1, 'Busplatz', 170, 183, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 4, 1, 'Busplatz', 170, 221, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 5, 1, 'Busplatz', 228, 64, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 6, 1, 'Busplatz', 228, 102, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 7, 1, 'Busplatz', 228, 183, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 8, 1, 'Busplatz', 228, 221, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 9, 1, 'Busplatz', 286, 64, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 10, 1, 'Busplatz', 286, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 11, 1, 'Busplatz', 286, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 12, 1, 'Busplatz', 286, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 13, 1, 'Busplatz', 344, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 14, 1, 'Busplatz', 344, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 15, 1, 'Busplatz', 344, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 16, 1, 'Busplatz', 344, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 17, 1, 'Busplatz', 402, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 18, 1, 'Busplatz', 402, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 19, 1, 'Busplatz', 402, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 20, 1, 'Busplatz', 402, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 21, 1, 'Busplatz', 460, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 22, 1, 'Busplatz', 460, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 23, 1, 'Busplatz', 460, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 24, 1, 'Busplatz', 460, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 25, 1, 'Busplatz', 518, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 26, 1, 'Busplatz', 518, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 27, 1, 'Busplatz', 576, 64, 1);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 28, 1, 'Busplatz', 576, 102, 1);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 29, 1, 'Busplatz', 576, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 30, 1, 'Busplatz', 576, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 31, 1, 'Busplatz', 634, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 32, 1, 'Busplatz', 634, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 33, 1, 'Busplatz', 634, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 34, 1, 'Busplatz', 634, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 35, 1, 'Busplatz', 692, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 36, 1, 'Busplatz', 692, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 37, 1, 'Busplatz', 692, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 38, 1, 'Busplatz', 692, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 39, 1, 'Busplatz', 750, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 40, 1, 'Busplatz', 750, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 41, 1, 'Busplatz', 750, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 42, 1, 'Busplatz', 750, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 43, 1, 'Busplatz', 808, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 44, 1, 'Busplatz', 808, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 45, 1, 'Busplatz', 808, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 46, 1, 'Busplatz', 808, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 47, 1, 'Busplatz', 866, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 48, 1, 'Busplatz', 866, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 49, 1, 'Busplatz', 866, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 1, 50, 1, 'Busplatz', 866, 221, 0);
-- Trip 1, tab 2: one floor of the hotel, rooms 1 to 8 above the corridor,
-- 9 to 16 below it.
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 1, 2, 'Doppelzimmer', 162, 52, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 2, 2, 'Doppelzimmer', 262, 52, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 3, 2, 'Doppelzimmer', 362, 52, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 4, 2, 'Doppelzimmer', 462, 52, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 5, 2, 'Doppelzimmer', 562, 52, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 6, 2, 'Doppelzimmer', 662, 52, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 7, 3, 'Einzelzimmer', 762, 52, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 8, 3, 'Einzelzimmer', 862, 52, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 9, 3, 'Einzelzimmer', 162, 300, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 10, 3, 'Einzelzimmer', 262, 300, 1);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 11, 2, 'Doppelzimmer', 362, 300, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 12, 2, 'Doppelzimmer', 462, 300, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 13, 2, 'Doppelzimmer', 562, 300, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 14, 2, 'Doppelzimmer', 662, 300, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 15, 2, 'Doppelzimmer', 762, 300, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 2, 16, 2, 'Doppelzimmer', 862, 300, 0);
-- Trip 1, tab 3: the restaurant, tables for eight along the buffet, tables
-- for four behind them.
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 1, 4, 'Tisch 8 Personen', 60, 110, 1);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 2, 4, 'Tisch 8 Personen', 190, 110, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 3, 4, 'Tisch 8 Personen', 320, 110, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 4, 4, 'Tisch 8 Personen', 450, 110, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 5, 4, 'Tisch 8 Personen', 580, 110, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 6, 10, 'Tisch 4 Personen', 60, 240, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 7, 10, 'Tisch 4 Personen', 190, 240, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 8, 10, 'Tisch 4 Personen', 320, 240, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 9, 10, 'Tisch 4 Personen', 450, 240, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 10, 10, 'Tisch 4 Personen', 580, 240, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 11, 10, 'Tisch 4 Personen', 60, 370, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 12, 10, 'Tisch 4 Personen', 190, 370, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 13, 10, 'Tisch 4 Personen', 320, 370, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (1, 3, 14, 10, 'Tisch 4 Personen', 450, 370, 0);
-- Trip 2, tab 1: the same coach.
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 1, 1, 'Busplatz', 170, 64, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 2, 1, 'Busplatz', 170, 102, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 3, 1, 'Busplatz', 170, 183, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 4, 1, 'Busplatz', 170, 221, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 5, 1, 'Busplatz', 228, 64, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 6, 1, 'Busplatz', 228, 102, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 7, 1, 'Busplatz', 228, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 8, 1, 'Busplatz', 228, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 9, 1, 'Busplatz', 286, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 10, 1, 'Busplatz', 286, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 11, 1, 'Busplatz', 286, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 12, 1, 'Busplatz', 286, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 13, 1, 'Busplatz', 344, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 14, 1, 'Busplatz', 344, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 15, 1, 'Busplatz', 344, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 16, 1, 'Busplatz', 344, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 17, 1, 'Busplatz', 402, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 18, 1, 'Busplatz', 402, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 19, 1, 'Busplatz', 402, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 20, 1, 'Busplatz', 402, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 21, 1, 'Busplatz', 460, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 22, 1, 'Busplatz', 460, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 23, 1, 'Busplatz', 460, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 24, 1, 'Busplatz', 460, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 25, 1, 'Busplatz', 518, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 26, 1, 'Busplatz', 518, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 27, 1, 'Busplatz', 576, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 28, 1, 'Busplatz', 576, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 29, 1, 'Busplatz', 576, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 30, 1, 'Busplatz', 576, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 31, 1, 'Busplatz', 634, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 32, 1, 'Busplatz', 634, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 33, 1, 'Busplatz', 634, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 34, 1, 'Busplatz', 634, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 35, 1, 'Busplatz', 692, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 36, 1, 'Busplatz', 692, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 37, 1, 'Busplatz', 692, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 38, 1, 'Busplatz', 692, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 39, 1, 'Busplatz', 750, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 40, 1, 'Busplatz', 750, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 41, 1, 'Busplatz', 750, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 42, 1, 'Busplatz', 750, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 43, 1, 'Busplatz', 808, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 44, 1, 'Busplatz', 808, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 45, 1, 'Busplatz', 808, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 46, 1, 'Busplatz', 808, 221, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 47, 1, 'Busplatz', 866, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 48, 1, 'Busplatz', 866, 102, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 49, 1, 'Busplatz', 866, 183, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (2, 1, 50, 1, 'Busplatz', 866, 221, 0);
-- Trip 3, tab 2: the cabin deck of the ship, four cabins either side of the
-- corridor.
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 1, 5, 'Kabine', 232, 64, 3);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 2, 5, 'Kabine', 332, 64, 2);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 3, 5, 'Kabine', 432, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 4, 5, 'Kabine', 532, 64, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 5, 5, 'Kabine', 232, 209, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 6, 5, 'Kabine', 332, 209, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 7, 5, 'Kabine', 432, 209, 0);
INSERT INTO GastroObjekte (ID_VG, Ort, Tischnummer, ID_TypNr, Titel, XPosition, YPosition, Status)
VALUES (3, 2, 8, 5, 'Kabine', 532, 209, 0);

-- Customers booked on objects, with bill recipient and agent (-1 none).
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 1, 1, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 2, 2, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 1, 1, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 1, 2, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 3, 3, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 4, 4, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 2, 3, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 2, 4, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 5, 5, 5, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 7, 5, 5, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 6, 6, 6, 29);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 1, 7, 7, 6, 29);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 3, 6, 6, 29);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 2, 3, 7, 6, 29);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 3, 1, 1, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 3, 1, 2, 1, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 3, 1, 3, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 3, 1, 4, 3, 31);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 1, 3, 1, 5, 5, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 2, 1, 1, 10, 10, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 2, 1, 2, 11, 11, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 2, 1, 5, 17, 17, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 2, 1, 6, 18, 18, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 3, 2, 1, 14, 14, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 3, 2, 1, 13, 14, -1);
INSERT INTO KundenZuVorgangsObjekt (Firma, ID_VG, Ort, Tischnummer, Kunde, Rechnungsempfaenger, Vermittler)
VALUES (1, 3, 2, 2, 15, 15, 30);

-- Contingents. Verfuegbar is what is still on offer of each article; the
-- plans may hold more objects than the contingent sells.
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (1, 'BUS01', 'Busplatz Standard', 149.00, 139.00, 0.00, 52.00, 2, 1.00, 1.00, 20.00, 0.00, '2026-09-15 10:00:00', 1);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (1, 'DZ-HP', 'Doppelzimmer Halbpension', 84.00, 78.00, 0.00, 55.00, 2, 5.00, 1.00, 6.00, 0.00, '2026-09-15 10:00:00', 2);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (1, 'EZ-HP', 'Einzelzimmer Halbpension', 104.00, 98.00, 0.00, 70.00, 2, 5.00, 1.00, 2.00, 0.00, '2026-09-15 10:00:00', 3);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (1, 'KURTAXE', 'Kurtaxe', 2.50, 0.00, 0.00, 2.50, 4, 5.00, 1.00, 8.00, 0.00, '2026-09-15 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (1, 'GALA', 'Galaabend mit Menü', 59.00, 49.00, 0.00, 38.00, 1, 1.00, 1.00, 3.00, 0.00, '2026-09-15 10:00:00', 4);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (2, 'BUS01', 'Busplatz Standard', 119.00, 109.00, 0.00, 52.00, 2, 1.00, 1.00, 16.00, 0.00, '2026-09-22 10:00:00', 1);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (2, 'DZ-FR', 'Doppelzimmer Frühstück', 79.00, 72.00, 0.00, 45.00, 2, 2.00, 1.00, 10.00, 0.00, '2026-09-22 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (2, 'EZZ', 'Einzelzimmerzuschlag', 28.00, 0.00, 0.00, 15.00, 2, 2.00, 1.00, 4.00, 0.00, '2026-09-22 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (2, 'TK-SCHOEN', 'Eintritt Schloss Schönbrunn', 26.00, 0.00, 0.00, 22.00, 1, 1.00, 1.00, 30.00, 0.00, '2026-09-22 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (2, 'TK-OPER', 'Staatsoper Wien Kategorie B', 145.00, 118.00, 0.00, 128.00, 1, 1.00, 1.00, 20.00, 0.00, '2026-09-22 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (3, 'SCHIFF-AK', 'Außenkabine Donaukreuzfahrt', 1290.00, 1190.00, 0.00, 950.00, 3, 1.00, 1.00, 8.00, 0.00, '2026-10-01 10:00:00', 5);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (3, 'SCHIFF-IK', 'Innenkabine Donaukreuzfahrt', 990.00, 920.00, 0.00, 720.00, 3, 1.00, 1.00, 6.00, 0.00, '2026-10-01 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (3, 'BUS-TRANS', 'Bustransfer Linz–Passau', 35.00, 0.00, 0.00, 18.00, 2, 1.00, 1.00, 40.00, 0.00, '2026-10-01 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (3, 'GETR', 'Getränkepaket', 85.00, 0.00, 0.00, 50.00, 1, 1.00, 1.00, 30.00, 0.00, '2026-10-01 10:00:00', -17);
INSERT INTO KontingentZuVorgang (ID_VG, Artikel, Name, Preis1, Preis2, Preis3, Einkaufspreis, MWST, Menge1, Menge2, Verfuegbar, VerfuegbarVorlage, DatumZeit, Tischtyp)
VALUES (3, 'RRV', 'Reiserücktrittsversicherung', 59.00, 39.00, 0.00, 30.00, 4, 1.00, 1.00, 40.00, 0.00, '2026-10-01 10:00:00', -17);

-- Text modules for additional position texts.
INSERT INTO Textbausteine (Baustein, B_Text)
VALUES ('Zahlungsbedingungen', '<p>Anzahlung 20 % bei Buchung, Restzahlung bis 30 Tage vor Reiseantritt ohne Abzug.</p>');
INSERT INTO Textbausteine (Baustein, B_Text)
VALUES ('Stornobedingungen', '<p>Bis 30 Tage vor Reiseantritt 10 %, bis 14 Tage 30 %, danach 60 % des Reisepreises.</p>');
INSERT INTO Textbausteine (Baustein, B_Text)
VALUES ('Reiseunterlagen', '<p>Ihre Reiseunterlagen erhalten Sie etwa zwei Wochen vor Abreise per Post.</p>');

-- Letter templates.
INSERT INTO KundenbriefeVorlagen (VorlagenTitel, BriefText)
VALUES ('Reiseinformation', '<p>Sehr geehrte Reisegäste,</p><p>wir freuen uns, Sie bald an Bord begrüßen zu dürfen. Abfahrt ist um 6.30 Uhr am Busbahnhof Gmunden.</p><p>Mit freundlichen Grüßen</p>');
INSERT INTO KundenbriefeVorlagen (VorlagenTitel, BriefText)
VALUES ('Weihnachtsgruß', '<p>Liebe Kundin, lieber Kunde,</p><p>wir wünschen Ihnen frohe Weihnachten und freuen uns auf gemeinsame Reisen im neuen Jahr.</p>');

-- E-invoices: the company's VAT number, which the structured invoice data
-- of business customers names for the seller.
UPDATE Firmenstamm SET UIDNummer_FI = 'ATU71234567' WHERE Firma = 1;
