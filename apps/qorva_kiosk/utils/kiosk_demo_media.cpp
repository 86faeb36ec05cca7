/*
 * Chooses pictures from fixed tables of file names for demo products, categories and promo slides.
 * A product's picture is searched for in steps: its own path, then its reference, then words of
 * its label, the last two in demo mode alone. The category thumbnail runs that same search over
 * the matching products and takes the first result. The functions keep no state, so they can be
 * called in any order.
 */
#include "utils/kiosk_demo_media.h"

namespace qorva {

namespace {

struct RefImage {
    const char16_t* ref;
    const char* file;
};

// The references are written in upper case because imagePathForProduct upper-cases the product's
// reference before an exact comparison; a key with lower-case letters would not match.
constexpr RefImage kByRef[] = {
    {u"ENT-01", "salade_cesar.jpg"},      {u"ENT-02", "burrata_tomates.jpg"},
    {u"BRG-01", "smash_burger.jpg"},      {u"BRG-SMASH", "smash_burger.jpg"},
    {u"BRG-02", "entrecote_frites.jpg"},  {u"BRG-03", "supreme_volaille.jpg"},
    {u"DRK-01", "citronnade_menthe.jpg"}, {u"DRK-CITRON", "citronnade_menthe.jpg"},
    {u"DRK-02", "jus_orange.jpg"},        {u"DRK-03", "espresso_arabica.jpg"},
    {u"DES-01", "fondant_chocolat.jpg"},  {u"DES-02", "tiramisu_cafe.jpg"},
    {u"DST-TIRA", "tiramisu_cafe.jpg"},
};

// The list merely refers to its array of words. In the static table below those arrays last as
// long as the rows.
struct WordsImage {
    std::initializer_list<const char16_t*> words;
    const char* file;
};

// Tested in this order; the first hit wins.
const WordsImage kByLabel[] = {
    {{u"césar", u"cesar"}, "salade_cesar.jpg"},
    {{u"burrata"}, "burrata_tomates.jpg"},
    {{u"smash", u"burger"}, "smash_burger.jpg"},
    {{u"entrecôte", u"entrecote", u"steak"}, "entrecote_frites.jpg"},
    {{u"volaille", u"poulet", u"chicken"}, "supreme_volaille.jpg"},
    {{u"citronnade", u"mojito"}, "citronnade_menthe.jpg"},
    {{u"orange"}, "jus_orange.jpg"},
    {{u"espresso", u"café"}, "espresso_arabica.jpg"},
    {{u"fondant", u"chocolat"}, "fondant_chocolat.jpg"},
    {{u"tiramisu"}, "tiramisu_cafe.jpg"},
};

// enrichDemoBanners repeats the length of this array in its modulo, so change both together.
const char* const kSlideImages[] = {"hero_attract.jpg", "entrecote_frites.jpg", "burrata_tomates.jpg"};

QString asset(const char* file) {
    return KioskDemoMedia::folder() + QLatin1String(file);
}

} // namespace

QString KioskDemoMedia::folder() {
    return QStringLiteral("assets/demo_food/");
}

// Kept by hand alongside the tables above: an image added to a table must be added here too. The
// names come without the folder.
QStringList KioskDemoMedia::fileNames() {
    return {QStringLiteral("salade_cesar.jpg"),     QStringLiteral("burrata_tomates.jpg"),
            QStringLiteral("smash_burger.jpg"),     QStringLiteral("entrecote_frites.jpg"),
            QStringLiteral("supreme_volaille.jpg"), QStringLiteral("citronnade_menthe.jpg"),
            QStringLiteral("jus_orange.jpg"),       QStringLiteral("espresso_arabica.jpg"),
            QStringLiteral("fondant_chocolat.jpg"), QStringLiteral("tiramisu_cafe.jpg"),
            QStringLiteral("hero_attract.jpg")};
}

std::optional<QString> KioskDemoMedia::imagePathForProduct(const Product& product, bool isDemo) {
    if (product.imagePath) {
        // A path of blanks counts as no picture, so a demo product with one still goes on to the
        // tables.
        const QString own = product.imagePath->trimmed();
        if (!own.isEmpty())
            return own;
    }
    if (!isDemo)
        return std::nullopt;
    // " brg-smash " becomes "BRG-SMASH" and gets smash_burger.jpg without its label being read.
    const QString ref = product.ref.trimmed().toUpper();
    for (const RefImage& row : kByRef)
        if (ref == QStringView(row.ref))
            return asset(row.file);
    // The words are lower case and match anywhere in the label: "Steak Burger" gets
    // smash_burger.jpg, as the burger row comes before the steak row.
    const QString label = product.label.toLower();
    for (const WordsImage& row : kByLabel)
        for (const char16_t* word : row.words)
            if (label.contains(QStringView(word)))
                return asset(row.file);
    return std::nullopt;
}

std::optional<QString> KioskDemoMedia::thumbnailForCategory(const QString& categoryName,
                                                            const QList<Product>& products, bool isDemo) {
    const QString wanted = categoryName.trimmed().toLower();
    const bool all = wanted == u"tous";
    for (const Product& product : products) {
        if (!all && product.category.trimmed().toLower() != wanted)
            continue;
        // A product without a picture is passed over, so the thumbnail may come from a later
        // product of the category.
        const auto path = imagePathForProduct(product, isDemo);
        if (path && !path->isEmpty())
            return path;
    }
    return std::nullopt;
}

QList<KioskPromoBanner> KioskDemoMedia::enrichDemoBanners(const QList<KioskPromoBanner>& slides,
                                                          bool isDemo) {
    if (!isDemo || slides.isEmpty())
        return slides;
    // A single slide with media leaves the whole list as it is, so built-in photographs are not
    // mixed with the master's own.
    for (const KioskPromoBanner& slide : slides)
        if (slide.hasMedia())
            return slides;
    QList<KioskPromoBanner> enriched;
    enriched.reserve(slides.size());
    for (qsizetype i = 0; i < slides.size(); ++i) {
        KioskPromoBanner slide = slides[i];
        // The images repeat after three slides: slides 0 and 3 both get hero_attract.jpg.
        slide.imagePath = asset(kSlideImages[i % 3]);
        slide.mediaType = QStringLiteral("photo");
        slide.overlayDarkness = 0.42;
        enriched.append(slide);
    }
    return enriched;
}

} // namespace qorva
