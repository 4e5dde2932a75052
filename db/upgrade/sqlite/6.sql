-- Version 6: archive of issued documents and the trail of their changes:
-- every invoice and registration is written once as PDF/A when first issued,
-- a change of an invoice makes the next version; files are never overwritten.
CREATE TABLE Belegarchiv (
    Firma           SMALLINT NOT NULL,
    Belegart        VARCHAR(2) NOT NULL,
    Periode         INTEGER NOT NULL,
    Nummer          INTEGER NOT NULL,
    Version         INTEGER NOT NULL,
    Datei           VARCHAR(255) NOT NULL,
    SHA256          VARCHAR(64) NOT NULL,
    Erstellt        TIMESTAMP NOT NULL,
    Benutzer        VARCHAR(50),
    Gesamtbetrag    NUMERIC(12,2),
    Inhalt          BLOB,
    PRIMARY KEY (Firma, Belegart, Periode, Nummer, Version)
);
CREATE UNIQUE INDEX ix_belegarchiv_datei ON Belegarchiv (Datei);

CREATE TABLE Belegaenderungen (
    Firma           SMALLINT NOT NULL,
    Belegart        VARCHAR(2) NOT NULL,
    Periode         INTEGER NOT NULL,
    Nummer          INTEGER NOT NULL,
    Version         INTEGER NOT NULL,
    Zeitpunkt       TIMESTAMP NOT NULL,
    Benutzer        VARCHAR(50),
    BetragAlt       NUMERIC(12,2),
    BetragNeu       NUMERIC(12,2),
    SHA256Alt       VARCHAR(64),
    PRIMARY KEY (Firma, Belegart, Periode, Nummer, Version)
);
