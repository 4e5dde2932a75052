-- Zelvano local database of a workstation (ZELVANOBASE_Lokal.db, always SQLite).
--
-- It lives in the program's folder and holds one table, the scratch positions
-- of the document or letter being written on this workstation. Declared as
-- INTEGER NOT NULL PRIMARY KEY the key is SQLite's row id, but the program
-- always supplies it and relies on its order.
-- Every statement ends with a semicolon at the end of a line.

-- Scratch positions of the document or letter being written on this
-- workstation. The program always supplies ID_Artikelposition (maximum plus one,
-- or a gap opened behind a position), rows are read in the order of that key.
CREATE TABLE Artikelpositionen (
    ID_Artikelposition  INTEGER NOT NULL,
    Artikel             VARCHAR(15) DEFAULT '',
    ArtikelName         VARCHAR(50) DEFAULT '',
    Menge               DOUBLE PRECISION DEFAULT 1,
    Preis               DOUBLE PRECISION DEFAULT 0,
    Rabatt              DOUBLE PRECISION DEFAULT 0,
    Gesamt              DOUBLE PRECISION DEFAULT 0,
    Text                VARCHAR(200) DEFAULT '',
    Einheit             VARCHAR(10) DEFAULT '',
    Einkaufspreis       DOUBLE PRECISION DEFAULT 0,
    MWST                SMALLINT DEFAULT 1,
    Info                VARCHAR(50) DEFAULT '',
    Zusatztext1         TEXT DEFAULT '',
    Kopftext            TEXT DEFAULT '',
    Fusstext            TEXT DEFAULT '',
    Baustein            VARCHAR(20) DEFAULT '',
    Formel              TEXT DEFAULT '',
    FormelDrucken       SMALLINT DEFAULT 0,
    Menge1              DOUBLE PRECISION DEFAULT 0,
    Menge2              DOUBLE PRECISION DEFAULT 0,
    Menge3              DOUBLE PRECISION DEFAULT 0,
    Menge4              DOUBLE PRECISION DEFAULT 0,
    Menge5              DOUBLE PRECISION DEFAULT 0,
    Menge6              DOUBLE PRECISION DEFAULT 0,
    Menge7              DOUBLE PRECISION DEFAULT 0,
    Menge8              DOUBLE PRECISION DEFAULT 0,
    Menge9              DOUBLE PRECISION DEFAULT 0,
    Menge10             DOUBLE PRECISION DEFAULT 0,
    Menge11             DOUBLE PRECISION DEFAULT 0,
    Menge12             DOUBLE PRECISION DEFAULT 0,
    Menge13             DOUBLE PRECISION DEFAULT 0,
    Menge14             DOUBLE PRECISION DEFAULT 0,
    Menge15             DOUBLE PRECISION DEFAULT 0,
    Menge16             DOUBLE PRECISION DEFAULT 0,
    Menge17             DOUBLE PRECISION DEFAULT 0,
    Menge18             DOUBLE PRECISION DEFAULT 0,
    Menge19             DOUBLE PRECISION DEFAULT 0,
    Menge20             DOUBLE PRECISION DEFAULT 0,
    Menge21             DOUBLE PRECISION DEFAULT 0,
    Menge22             DOUBLE PRECISION DEFAULT 0,
    Menge23             DOUBLE PRECISION DEFAULT 0,
    Menge24             DOUBLE PRECISION DEFAULT 0,
    Menge25             DOUBLE PRECISION DEFAULT 0,
    Menge26             DOUBLE PRECISION DEFAULT 0,
    Menge27             DOUBLE PRECISION DEFAULT 0,
    Menge28             DOUBLE PRECISION DEFAULT 0,
    Menge29             DOUBLE PRECISION DEFAULT 0,
    Menge30             DOUBLE PRECISION DEFAULT 0,
    Seriennummer        VARCHAR(200) DEFAULT '',
    Groesse             SMALLINT DEFAULT 0,
    Groessenbezeichnung VARCHAR(100) DEFAULT '',
    AnzahlTickets       INTEGER DEFAULT 0,
    PRIMARY KEY (ID_Artikelposition)
);
