-- Indexes for the lists' default sort orders and prefix searches. A search
-- "Suchbegriff like 'text%'" ignores the letter case, so its index holds the
-- lower-case text, compared byte by byte (text_pattern_ops) as the program's
-- range conditions ask (~>=~, ~<~).
CREATE INDEX ix_kundenstamm_suche ON Kundenstamm (Firma, lower(Suchbegriff) text_pattern_ops);
CREATE INDEX ix_artikelstamm_suche ON Artikelstamm (lower(Suchbegriff) text_pattern_ops);
CREATE INDEX ix_artikelstamm_name_ar ON Artikelstamm (Name_AR);
CREATE INDEX ix_angestellte_name ON Angestellte (Name);
CREATE INDEX ix_angestellte_suche ON Angestellte (lower(Name) text_pattern_ops);
