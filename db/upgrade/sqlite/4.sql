-- Version 4: cash-book amounts carry cents (119.50), and the unused amount of
-- an entry reads 0 instead of empty, so that every entry counts in the paid
-- sum of its invoice. SQLite changes no column type in place: the table is
-- built anew with its indexes.
CREATE TABLE Kassenbuch_neu (
    Firma           SMALLINT NOT NULL,
    ID              INTEGER NOT NULL,
    WirtschaftsJahr INTEGER NOT NULL,
    Datum           TIMESTAMP,
    Typ             INTEGER,
    Einnahme        NUMERIC(12,2) NOT NULL DEFAULT 0,
    Ausgabe         NUMERIC(12,2) NOT NULL DEFAULT 0,
    MwSt            DOUBLE PRECISION DEFAULT 0,
    Konto           VARCHAR(50),
    Zahlungsart     VARCHAR(100),
    Buchungstext    TEXT,
    Auszugsnummer   VARCHAR(100),
    ID_VG           INTEGER,
    Periode         INTEGER,
    Rechnungsnummer INTEGER,
    Kontoauszug     VARCHAR(100),
    Kassenbestand   DOUBLE PRECISION,
    Sonstiges1      VARCHAR(100),
    Sonstiges2      VARCHAR(100),
    Sonstiges3      VARCHAR(100),
    Sonstiges4      VARCHAR(100),
    PRIMARY KEY (Firma, WirtschaftsJahr, ID)
);
INSERT INTO Kassenbuch_neu (Firma, ID, WirtschaftsJahr, Datum, Typ, Einnahme, Ausgabe, MwSt, Konto, Zahlungsart,
                            Buchungstext, Auszugsnummer, ID_VG, Periode, Rechnungsnummer, Kontoauszug, Kassenbestand,
                            Sonstiges1, Sonstiges2, Sonstiges3, Sonstiges4)
    SELECT Firma, ID, WirtschaftsJahr, Datum, Typ, COALESCE(Einnahme, 0), COALESCE(Ausgabe, 0), MwSt, Konto,
           Zahlungsart, Buchungstext, Auszugsnummer, ID_VG, Periode, Rechnungsnummer, Kontoauszug, Kassenbestand,
           Sonstiges1, Sonstiges2, Sonstiges3, Sonstiges4
    FROM Kassenbuch;
DROP TABLE Kassenbuch;
ALTER TABLE Kassenbuch_neu RENAME TO Kassenbuch;
CREATE INDEX ix_kassenbuch_datum ON Kassenbuch (Firma, Datum);
CREATE INDEX ix_kassenbuch_rechnung ON Kassenbuch (Periode, Rechnungsnummer);
CREATE INDEX ix_kassenbuch_id_vg ON Kassenbuch (ID_VG);
