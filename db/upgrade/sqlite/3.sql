-- Indexes for the lists' default sort orders and prefix searches. A search
-- "Suchbegriff like 'text%'" ignores the letter case, so its index folds the
-- case too (NOCASE folds ASCII letters; the program widens the range for
-- umlauts and lets the like decide).
CREATE INDEX ix_kundenstamm_suche ON Kundenstamm (Firma, Suchbegriff COLLATE NOCASE);
CREATE INDEX ix_artikelstamm_suche ON Artikelstamm (Suchbegriff COLLATE NOCASE);
CREATE INDEX ix_artikelstamm_name_ar ON Artikelstamm (Name_AR);
CREATE INDEX ix_angestellte_name ON Angestellte (Name);
CREATE INDEX ix_angestellte_suche ON Angestellte (Name COLLATE NOCASE);
