/*
 * Checks how a product is assigned to a course and how course and service channel names read and
 * print. inferCourseForProduct first looks at the product's default course, which decides alone
 * unless it is missing or blank. Otherwise it searches category and label for keywords, group by
 * group, and the first group that matches wins, with main as the last resort. The unaccented
 * spelling of tea needs extra conditions because it is also an English article, and the last group
 * of rows traces them.
 */
#include "models/product.h"
#include "models/restaurant/course_type.h"
#include "utils/hospitality_routing.h"

#include <QTest>

#include <optional>

using namespace qorva;

// Makes the optional usable as a column type, so that a row can tell a missing default course from
// a blank one.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestHospitalityRouting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The text is compared whole and without regard to case, and a text that is not recognised
    // reads as main.
    void courseFromString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drinks") << "drinks"
                                << "drinks";
        QTest::newRow("BOISSONS upper case") << "BOISSONS"
                                             << "drinks";
        QTest::newRow("starter") << "Starter"
                                 << "starter";
        QTest::newRow("entree without accent") << "ENTREE"
                                               << "starter";
        // Only the unaccented spelling is recognised here, so the accented one falls through to
        // main while ENTREE in the row above gives starter.
        QTest::newRow("entrée with accent") << "entrée"
                                            << "main";
        QTest::newRow("dessert") << "Dessert"
                                 << "dessert";
        QTest::newRow("side") << "side"
                              << "side";
        QTest::newRow("accompagnement") << "Accompagnement"
                                        << "side";
        // fromString does not trim, so one blank is enough to miss. inferCourseForProduct accepts
        // " Dessert ", so trimming has to happen on that path before the course is read.
        QTest::newRow("leading space not trimmed") << " drinks"
                                                   << "main";
        QTest::newRow("main") << "main"
                              << "main";
        QTest::newRow("unknown") << "plat"
                                 << "main";
        QTest::newRow("empty") << ""
                               << "main";
    }
    void courseFromString() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Comparing names and not enumerators makes a failure print readable text.
        QCOMPARE(enumName(fromString<CourseType>(text)), expected);
    }

    void courseNamesReadBack() {
        for (CourseType c : {CourseType::starter, CourseType::main, CourseType::side, CourseType::dessert,
                             CourseType::drinks})
            QCOMPARE(fromString<CourseType>(enumName(c)), c);
        // A null view is accepted and behaves like an empty text.
        QCOMPARE(fromString<CourseType>(QStringView()), CourseType::main);
        QCOMPARE(enumDebugText(CourseType::main), QStringLiteral("CourseType.main"));
    }

    void serviceChannelTexts() {
        QCOMPARE(enumName(HospitalityServiceChannel::dineIn), QStringLiteral("dineIn"));
        QCOMPARE(enumName(HospitalityServiceChannel::takeaway), QStringLiteral("takeaway"));
        QCOMPARE(enumName(HospitalityServiceChannel::delivery), QStringLiteral("delivery"));
        QCOMPARE(enumDebugText(HospitalityServiceChannel::takeaway),
                 QStringLiteral("HospitalityServiceChannel.takeaway"));
        QCOMPARE(enumByName<HospitalityServiceChannel>(u"dineIn"), HospitalityServiceChannel::dineIn);
    }

    void inferCourse_data() {
        // The first three columns are the product fields the inference is tested with; the last is
        // the name of the expected course.
        QTest::addColumn<std::optional<QString>>("defaultCourse");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // An absent default course, which sends the rows using it on to the keywords.
        const std::optional<QString> none;

        // The default course decides alone.
        QTest::newRow("default course trimmed") << std::optional<QString>(" Dessert ") << "Boissons"
                                                << "Jus d'orange"
                                                << "dessert";
        // A default course that is not recognised still decides: it reads as main, and Boissons is
        // not consulted.
        QTest::newRow("unknown default course is main") << std::optional<QString>("plat") << "Boissons"
                                                        << "jus"
                                                        << "main";
        // Blank counts as absent, so this row goes on to the keywords; read as a course name it
        // would have given main.
        QTest::newRow("blank default course is ignored") << std::optional<QString>("   ") << "Softs"
                                                         << "Soda citron"
                                                         << "drinks";

        // Keyword groups, in order.
        QTest::newRow("boisson beats a tea label") << none << "Boissons chaudes"
                                                   << "Thé à la menthe"
                                                   << "drinks";
        QTest::newRow("accented capital lowered") << none << "Divers"
                                                  << "CAFÉ CRÈME"
                                                  << "drinks";
        // Desserts in the category and Milkshake in the label match different groups. The drinks
        // group is tested first, so moving it behind the desserts would change this row.
        QTest::newRow("drinks before dessert") << none << "Desserts"
                                               << "Milkshake vanille"
                                               << "drinks";
        // Gâteau ends in eau, the word for water, and drinks are tested before desserts. Without
        // an exception for this word, cakes would be served as drinks.
        QTest::newRow("gâteau is not water") << none << "Desserts"
                                             << "Gâteau au chocolat"
                                             << "dessert";
        QTest::newRow("gateau is not water") << none << "Patisserie"
                                             << "Gateau basque"
                                             << "dessert";
        // The exception covers the letters inside gateau, not the whole text: the separate eau
        // later in the label still gives drinks.
        QTest::newRow("other eau still counts") << none << "Desserts"
                                                << "Gateau à l'eau de rose"
                                                << "drinks";
        QTest::newRow("keyword inside a word") << none << "Plats"
                                               << "Blanquette de veau"
                                               << "drinks";
        QTest::newRow("glaces category") << none << "Glaces"
                                         << "Fondant"
                                         << "dessert";
        QTest::newRow("soupe") << none << "Plats"
                               << "Soupe harira"
                               << "starter";
        QTest::newRow("entrées category") << none << "Entrées"
                                          << "Salade"
                                          << "starter";
        QTest::newRow("frites") << none << "Plats"
                                << "Frites maison"
                                << "side";
        QTest::newRow("nothing matches") << none << "Plats"
                                         << "Couscous royal"
                                         << "main";

        // Tea.
        QTest::newRow("thé anywhere") << none << "Divers"
                                      << "Thé"
                                      << "drinks";
        QTest::newRow("the as a whole last word") << none << "Chaud"
                                                  << "The"
                                                  << "drinks";
        // The article in front of another word must not make a drink of a burger, so a following
        // word has to be one that describes tea, such as vert or noir in the rows below.
        QTest::newRow("the followed by a space is not tea") << none << "Menu"
                                                            << "The Burger"
                                                            << "main";
        QTest::newRow("the vert") << none << "Divers"
                                  << "The vert"
                                  << "drinks";
        // Any white space may separate the two words, not just a blank.
        QTest::newRow("the noir after a tab") << none << "Divers"
                                              << "the\tnoir"
                                              << "drinks";
        // The accented é does not count as a word character, so a word boundary falls right after
        // glac and the tea rule matches. In the next row a plain e follows, there is no boundary,
        // and the dessert keywords get their turn.
        QTest::newRow("the glacé: boundary before é") << none << "Divers"
                                                      << "The glacé"
                                                      << "drinks";
        QTest::newRow("the glace: no boundary, so dessert") << none << "Divers"
                                                            << "The glace"
                                                            << "dessert";
        // Here à is not a word character and neither is the blank after it, so no boundary lies
        // between them. The tea rule fails and no other group matches.
        QTest::newRow("the à: no boundary after à") << none << "Divers"
                                                    << "The à la menthe"
                                                    << "main";
        // The three letters must begin a word, or any name containing them would be a drink.
        QTest::newRow("the inside a word") << none << "Divers"
                                           << "Athena"
                                           << "main";
    }
    void inferCourse() {
        QFETCH(std::optional<QString>, defaultCourse);
        QFETCH(QString, category);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // Fields not named keep their defaults. The id just fills the field, and designated
        // initialisers have to follow the order in which Product declares its members.
        const Product product{.id = 1, .label = label, .category = category, .defaultCourse = defaultCourse};
        QCOMPARE(enumName(HospitalityRouting::inferCourseForProduct(product)), expected);
    }
};

QTEST_GUILESS_MAIN(TestHospitalityRouting)
#include "tst_hospitality_routing.moc"
