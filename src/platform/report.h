#pragma once
// The banded report layer. A Report is a layout: bands (page header, group
// headers and footers, detail, summary, page footer) holding elements
// (labels, data fields whose text a callback sets, rich text, pictures,
// lines and boxes, page numbers), positioned in millimetres. render() runs
// it over a DataSource in one or two passes and produces a RenderedReport:
// finished pages that know nothing of a device. Every device paints them
// through the same paintPage(), so the printer, the preview and the PDF
// file show the same thing and page breaking is tested without any device.
//
// Internally everything is laid out in dots of 1/1200 inch with fonts sized
// in those dots, so text measures the same whatever device paints it.

#include "platform/betrag.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QTextDocument;

namespace zelvano {
class DataSet;
}

namespace zelvano::report {

constexpr double kDotsPerInch = 1200.0;
inline double mmToDots(double mm) { return mm * kDotsPerInch / 25.4; }
inline double dotsToMm(double dots) { return dots * 25.4 / kDotsPerInch; }

// Rows a report runs over, with random access so that a group footer still
// sees the last row of its group.
class DataSource {
public:
    virtual ~DataSource() = default;
    virtual int rowCount() = 0;
    virtual void setRow(int row) = 0;
    // A value of the current row; an unknown field reads as an invalid value.
    virtual QVariant value(const QString& field) const = 0;
};

// A data set as report source (every row is fetched first).
class DataSetSource : public DataSource {
public:
    explicit DataSetSource(DataSet& dataSet) : m_ds(dataSet) {}
    int rowCount() override;
    void setRow(int row) override;
    QVariant value(const QString& field) const override;

private:
    DataSet& m_ds;
};

// Rows held in memory; field names are matched without regard to case.
class RowListSource : public DataSource {
public:
    RowListSource() = default;
    explicit RowListSource(const QList<QVariantMap>& rows);
    void append(const QVariantMap& row);
    int rowCount() override { return static_cast<int>(m_rows.size()); }
    void setRow(int row) override { m_row = row; }
    QVariant value(const QString& field) const override;

private:
    QList<QHash<QString, QVariant>> m_rows;
    int m_row = -1;
};

// What callbacks see while the report runs.
struct Context {
    DataSource* data = nullptr;
    int row = -1;
    int pass = 1;       // 1, or 2 in the second of two passes
    int passes = 1;
    int page = 0;       // the page being filled, from 1
    int pageInGroup = 0; // page within the current group that starts new pages, from 1
    int pageCount = 0;  // pages of the first pass, known in the second pass; else 0
    // Named values that survive from the first pass into the second.
    QHash<QString, QVariant>* vars = nullptr;

    QVariant value(const QString& field) const { return data ? data->value(field) : QVariant(); }
    QString text(const QString& field) const { return value(field).toString(); }
    double number(const QString& field) const { return value(field).toDouble(); }
    // A calculated sum of the report (see Report::addSum).
    double sum(const QString& name) const;
    QVariant var(const QString& name) const { return vars ? vars->value(name) : QVariant(); }
    void setVar(const QString& name, const QVariant& v) const {
        if (vars)
            vars->insert(name, v);
    }

    const QHash<QString, double>* sums = nullptr;
};

// Font of an element; an empty family or a size of 0 takes the report's.
struct FontSpec {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class Element {
public:
    enum class Kind { Text, RichText, Picture, Line, Box, PageNumber };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // millimetres within the band
    // Set by band callbacks while the report runs.
    bool visible = true;
    // Hidden by a layout file: wins over `visible`.
    bool suppressed = false;

    // Text: a label has a fixed text, a data field a callback.
    QString text;
    std::function<QString(const Context&)> textFn;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // The element takes the height of its content (wrapped text, rich text,
    // a picture fitted into its width); elements below it move with it.
    bool autoHeight = false;
    FontSpec font;
    QColor color = Qt::black;

    // Rich text (Qt HTML; plain text is taken as it is).
    QString html;
    std::function<QString(const Context&)> htmlFn;

    // Picture: scaled into the box keeping its aspect ratio, or at its own
    // size. A missing picture takes no room.
    QImage image;
    std::function<QImage(const Context&)> imageFn;
    bool ownSize = false;
    // Every dark pixel is painted as a filled square instead of the picture
    // being scaled: codes to be scanned stay crisp on paper, in the PDF
    // and in the preview (one pixel per module, see platform/qrcode.h).
    bool sharpPixels = false;

    // Line (along the box's top edge when it has no height, its left edge
    // when it has no width) and box.
    double penWidth = 0.2; // mm
    QColor fill;           // boxes; invalid means no fill

    // Page number text from the page and the page count (filled in when the
    // pages are final, so "Seite 1 von 3" is right even in one pass).
    std::function<QString(int page, int pageCount)> pageFn;

    bool shown() const { return visible && !suppressed; }
};

class Band {
public:
    QString name;
    double height = 0; // mm; the band grows and shrinks with its content
    // The band always takes exactly `height`.
    bool fixedHeight = false;
    // Never split across pages; starts a new page when it does not fit.
    bool keepTogether = false;
    // Runs before the band prints; may change its elements; false skips it.
    std::function<bool(const Context&, Band&)> beforePrint;
    std::deque<Element> elements;

    Band() = default;
    explicit Band(QString n, double h = 0) : name(std::move(n)), height(h) {}

    Element& label(const QString& name, const QRectF& mm, const QString& text);
    Element& field(const QString& name, const QRectF& mm, std::function<QString(const Context&)> fn);
    Element& richText(const QString& name, const QRectF& mm, std::function<QString(const Context&)> fn);
    Element& picture(const QString& name, const QRectF& mm, std::function<QImage(const Context&)> fn);
    Element& line(const QString& name, const QRectF& mm, double penWidthMm = 0.2);
    Element& box(const QString& name, const QRectF& mm, double penWidthMm = 0.2);
    Element& pageNumber(const QString& name, const QRectF& mm, std::function<QString(int, int)> fn);
    Element* element(const QString& name);
};

struct Group {
    QString name;
    // The group changes when any of these fields changes from one row to the next.
    QStringList fields;
    // Each group starts on a new page (not the first).
    bool newPage = false;
    std::vector<Band> header;
    std::vector<Band> footer;
};

class Report {
public:
    QString name;
    QSizeF pageSize{210, 297};          // mm, portrait A4
    QMarginsF margins{10, 10, 10, 10};   // mm
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 9;
    int passes = 1;
    // An empty source gives no pages unless set.
    bool printIfEmpty = false;
    // The detail bands of one row stay on one page together (unless they
    // are taller than a page).
    bool keepDetailTogether = false;

    std::vector<Band> pageHeader;
    std::vector<Group> groups; // outermost first
    std::vector<Band> detail;
    std::vector<Band> summary;
    std::vector<Band> pageFooter;

    // Runs at the start of each pass, on the first row.
    std::function<void(const Context&)> beforePass;

    // A sum of a value over the detail rows, reset when the given group
    // starts (-1: over the whole report). Read with Context::sum.
    void addSum(const QString& name, std::function<double(const Context&)> value, int resetGroup = -1);

    Element* element(const QString& name);
    Band* band(const QString& name);
    double bodyWidth() const { return pageSize.width() - margins.left() - margins.right(); }

    struct SumDef {
        QString name;
        std::function<double(const Context&)> value;
        int resetGroup = -1;
    };
    std::vector<SumDef> sums;
};

// One thing painted on a page, in dots from the page's top-left corner.
struct PlacedItem {
    Element::Kind kind = Element::Kind::Text;
    QString band;
    QString element;
    QRectF rect;
    QFont font;
    QColor color;
    int flags = 0;
    QString text;
    std::shared_ptr<QTextDocument> doc;
    double docOffset = 0; // a rich text split over pages: where this piece starts
    QImage image;
    bool sharpPixels = false;
    double penWidth = 0;
    QColor fill;
    std::function<QString(int, int)> pageFn;
};

struct Page {
    std::vector<PlacedItem> items;
    QStringList bands; // the band placements on the page, in order
};

class RenderedReport {
public:
    // A report of pages made elsewhere (pages read back from a PDF file).
    static RenderedReport fromPages(std::vector<Page> pages, const QSizeF& pageSizeMm);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    QSizeF pageSizeMm() const { return m_pageSize; }
    const Page& page(int index) const { return m_pages.at(index); }
    int passesRun() const { return m_passes; }

    // Paints a page (from 0) scaled into `target` (device coordinates of the
    // painter), or over the whole device.
    void paintPage(int index, QPainter& painter, const QRectF& target) const;
    void paintPage(int index, QPainter& painter) const;

    // The texts of a page in painting order (rich text as plain text, page
    // numbers filled in): for tests and for searching.
    QStringList pageTexts(int index) const;
    // The names of the bands placed on a page, in order, once per placement
    // (a band split over two pages counts on both).
    QStringList pageBands(int index) const;
    // The text of one element on a page, empty when it is not there.
    QString elementText(int index, const QString& element) const;
    // The rectangle (mm) of the first placement of an element on a page.
    QRectF elementRectMm(int index, const QString& element) const;

private:
    friend class Paginator;
    friend RenderedReport render(Report& report, DataSource& data);
    QString itemText(const PlacedItem& item, int index) const;
    std::vector<Page> m_pages;
    QSizeF m_pageSize;
    int m_passes = 1;
};

// Runs the report over the rows (one or two passes) and returns its pages.
RenderedReport render(Report& report, DataSource& data);

// The font a FontSpec stands for in a report, sized in dots.
QFont resolveFont(const Report& report, const FontSpec& spec);

} // namespace zelvano::report
