// Demo mode: the built-in demo restaurant, run fully offline, and the demo answers of the kiosk
// order and the supervisor PIN.
#include "qorva_satellite_client.h"

#include "utils/qorva_currency.h"

#include <algorithm>

namespace qorva {

namespace {

// Fills the client with a fixed sample restaurant and answers kiosk orders and supervisor PINs
// locally, without asking a master. Entering demo mode first stops discovery and the live
// connection, then loads settings, catalogue, tables, open tabs, kitchen tickets and branding.
// That order matters: tabs and tickets look their products up by ref in the catalogue loaded
// before them. The helpers in the unnamed namespace only build values, and the client methods
// below store or return them. A kiosk order later takes its number from the counter set on entry
// and joins the kitchen orders in its network form.
const QString kDemoMasterHost = QStringLiteral("demo.qorva.local");
const QString kDemoStoreName = QStringLiteral("Bistro Qorva Démo");
const QString kDemoCurrency = QStringLiteral("DH");

// Table and tab rows hold pointers to these names rather than copies, so they have to stay at
// namespace scope and outlive every row.
const QString kWaiter1 = QStringLiteral("Yassine");
const QString kWaiter2 = QStringLiteral("Salma");
const QString kWaiter3 = QStringLiteral("Karim");

// Times are kept in microseconds: one minute is 60,000,000 of them.
constexpr qint64 kMicrosPerMinute = 60LL * 1000 * 1000;

// Gives the moment a number of minutes before now. For 14 minutes it moves back 840,000,000
// microseconds.
DateTime minutesBefore(const DateTime& now, qint64 minutes) {
    return now.addMicros(-minutes * kMicrosPerMinute);
}

// ------------------------------------------------------------------------------ catalogue

QList<PosCategory> demoCategories() {
    // Products, modifier filters and banners refer to a category by its name, so each name here
    // has to match theirs letter for letter, accents included. The number beside it is the
    // position in the list.
    return {
        {QStringLiteral("Entrées"), 0},
        {QStringLiteral("Burgers & Grill"), 1},
        {QStringLiteral("Boissons"), 2},
        {QStringLiteral("Desserts"), 3},
    };
}

// Builds one product from the values that differ; the rest are the same for the whole demo menu.
// The ref, station and course go through fromLatin1, so they must be plain ASCII, while the label
// may carry accents because it arrives as a QString.
Product demoProduct(qint64 id, const char* ref, const QString& label, double priceTtc, double priceHt,
                    const QString& category, const char* station, const char* course, double stock) {
    Product p;
    p.id = id;
    p.ref = QString::fromLatin1(ref);
    p.label = label;
    p.priceTtc = priceTtc;
    p.priceHt = priceHt;
    // The two prices are passed in separately and not derived here, so they have to agree with
    // this rate: 65 with tax is 65 / 1.10 = 59.09 without.
    p.vatRate = 10;
    p.costPriceHt = 0;
    p.stockReel = stock;
    p.isService = 0;
    p.category = category;
    p.kitchenStation = QString::fromLatin1(station);
    p.defaultCourse = QString::fromLatin1(course);
    p.is86 = false;
    return p;
}

// Refs such as BRG-01 are the keys by which the demo tabs and tickets find their products.
// Renaming or removing one here breaks each row that names it, as productByRef expects a match.
QList<Product> demoProducts() {
    const QString starters = QStringLiteral("Entrées");
    const QString grill = QStringLiteral("Burgers & Grill");
    const QString drinks = QStringLiteral("Boissons");
    const QString desserts = QStringLiteral("Desserts");
    return {
        demoProduct(1001, "ENT-01", QStringLiteral("Salade César Poulet Grillé"), 65, 59.09, starters,
                    "coldKitchen", "starter", 40),
        demoProduct(1002, "ENT-02", QStringLiteral("Burrata Crémeuse & Tomates Confites"), 72, 65.45,
                    starters, "coldKitchen", "starter", 30),
        demoProduct(1003, "BRG-01", QStringLiteral("Classic Smash Burger Double"), 85, 77.27, grill, "grill",
                    "main", 50),
        demoProduct(1004, "BRG-02", QStringLiteral("Entrecôte Grillée 300g & Frites Maison"), 145, 131.82,
                    grill, "grill", "main", 25),
        demoProduct(1005, "BRG-03", QStringLiteral("Suprême de Volaille Sauce Champignons"), 98, 89.09, grill,
                    "hotKitchen", "main", 35),
        demoProduct(1006, "DRK-01", QStringLiteral("Citronnade Menthe Fraîche Maison"), 28, 25.45, drinks,
                    "bar", "drinks", 80),
        demoProduct(1007, "DRK-02", QStringLiteral("Jus d'Orange Pressé Minute"), 25, 22.73, drinks, "bar",
                    "drinks", 80),
        demoProduct(1008, "DRK-03", QStringLiteral("Espresso Arabica Intense"), 18, 16.36, drinks, "bar",
                    "drinks", 120),
        demoProduct(1009, "DES-01", QStringLiteral("Fondant au Chocolat Noir & Glace Vanille"), 48, 43.64,
                    desserts, "dessert", "dessert", 28),
        demoProduct(1010, "DES-02", QStringLiteral("Tiramisu Artisanal au Café"), 45, 40.91, desserts,
                    "dessert", "dessert", 30),
    };
}

// The group id is stored in the modifier as well, so it must equal the id of the group that holds
// it. The maximum quantity is one per modifier, which means a choice cannot be repeated.
ProductModifier demoModifier(const char* groupId, const char* id, const QString& name, double priceDelta,
                             bool isDefault = false) {
    ProductModifier m;
    m.id = QString::fromLatin1(id);
    m.groupId = QString::fromLatin1(groupId);
    m.name = name;
    m.priceDelta = priceDelta;
    m.isDefault = isDefault;
    m.maxQty = 1;
    return m;
}

// The modifiers are taken by value and moved into the group, so a caller's temporary list is not
// copied a second time.
ModifierGroup demoGroup(const char* id, const QString& name, const QString& categoryFilter, bool required,
                        qint64 minSelections, qint64 maxSelections, std::vector<ProductModifier> modifiers) {
    ModifierGroup g;
    g.id = QString::fromLatin1(id);
    g.name = name;
    g.categoryFilter = categoryFilter;
    g.isRequired = required;
    g.minSelections = minSelections;
    g.maxSelections = maxSelections;
    g.modifiers = std::move(modifiers);
    return g;
}

QList<ModifierGroup> demoModifierGroups() {
    // Each id is declared once and given both to the group and to its modifiers, which keeps the
    // two ends of the link from drifting apart. The cooking group asks for exactly one choice and
    // has a default; the other two accept none at all, and the sauces allow up to two of their
    // four.
    const char* cuisson = "demo_group_cuisson";
    const char* sauces = "demo_group_sauces";
    const char* supplements = "demo_group_supplements";
    return {
        demoGroup(cuisson, QStringLiteral("Cuisson de la viande"),
                  QStringLiteral("Burgers & Grill, Viandes, Grillades, Burgers"), true, 1, 1,
                  {
                      demoModifier(cuisson, "demo_m_bleu", QStringLiteral("Bleu"), 0),
                      demoModifier(cuisson, "demo_m_saignant", QStringLiteral("Saignant"), 0, true),
                      demoModifier(cuisson, "demo_m_apoint", QStringLiteral("À point"), 0),
                      demoModifier(cuisson, "demo_m_biencuit", QStringLiteral("Bien cuit"), 0),
                  }),
        demoGroup(sauces, QStringLiteral("Choix de la Sauce"),
                  QStringLiteral("Burgers & Grill, Entrées, Burgers, Grillades"), false, 0, 2,
                  {
                      demoModifier(sauces, "demo_m_poivre", QStringLiteral("Sauce Poivre Vert"), 0),
                      demoModifier(sauces, "demo_m_champ", QStringLiteral("Sauce Champignons"), 0),
                      demoModifier(sauces, "demo_m_fromage", QStringLiteral("Sauce Fromagère"), 0),
                      demoModifier(sauces, "demo_m_bbq", QStringLiteral("Sauce Barbecue Maison"), 0),
                  }),
        demoGroup(supplements, QStringLiteral("Suppléments Gourmands"),
                  QStringLiteral("Burgers & Grill, Burgers"), false, 0, 3,
                  {
                      demoModifier(supplements, "demo_m_cheddar", QStringLiteral("+ Double Cheddar"), 8),
                      demoModifier(supplements, "demo_m_oignons", QStringLiteral("+ Oignons Caramélisés"), 6),
                  }),
    };
}

// ------------------------------------------------------------------------------ floor and tabs

struct TableRow {
    // Ids and names are ASCII literals, turned into QString only when the table is built. The
    // marked pointer fields use nullptr for an absent value, and the seating time uses a negative
    // number, since zero would mean seated just now.
    const char* id;
    const char* floorId;
    const char* name;
    qint64 seats;
    TableShape shape;
    double x, y, width;
    TableStatus status;
    const char* activeOrderId;     // nullptr: none
    const char* activeOrderNumber; // nullptr: none
    const QString* waiter;         // nullptr: none
    qint64 seatedMinutesAgo;       // < 0: not seated
    // A fixed figure, not a sum of the tab lines, so a change to a price or to a tab does not
    // reach it.
    double total;
    qint64 guests;
    TableKind kind;
    double hourlyRate;
};

std::optional<QString> optLatin1(const char* text) {
    // Keeps an absent value apart from an empty text: nullptr gives no value, while an empty
    // literal would give a present but empty string.
    if (!text)
        return std::nullopt;
    return QString::fromLatin1(text);
}

QList<RestaurantTable> demoTables(const DateTime& now) {
    // The rows have to agree with the other demo data. T2 names ticket demo_ko_1 and number #101,
    // both of which demoKitchenOrders creates. T3 and T7 carry only a number, because no ticket is
    // built for them. T4 and T6 are free, so they have no waiter, no guests and -1 as seating
    // time.
    const TableRow rows[] = {
        {"demo_t1", "demo_floor_salle", "T1", 4, TableShape::square, 80, 80, 110, TableStatus::occupied,
         nullptr, nullptr, &kWaiter1, 14, 198, 2, TableKind::dining, 60},
        {"demo_t2", "demo_floor_salle", "T2", 4, TableShape::square, 250, 80, 110, TableStatus::kitchenSent,
         "demo_ko_1", "#101", &kWaiter2, 22, 318, 3, TableKind::dining, 60},
        {"demo_t3", "demo_floor_salle", "T3", 6, TableShape::rectangle, 430, 80, 150,
         TableStatus::billRequested, nullptr, "#102", &kWaiter1, 48, 422, 4, TableKind::dining, 60},
        {"demo_t4", "demo_floor_salle", "T4", 2, TableShape::round, 80, 250, 110, TableStatus::free, nullptr,
         nullptr, nullptr, -1, 0, 0, TableKind::dining, 60},
        {"demo_b1", "demo_floor_salle", "B1", 4, TableShape::rectangle, 270, 250, 180, TableStatus::occupied,
         nullptr, nullptr, &kWaiter3, 35, 0, 2, TableKind::billiardPool, 70},
        {"demo_t5", "demo_floor_terrasse", "T5", 4, TableShape::square, 80, 80, 110, TableStatus::occupied,
         nullptr, nullptr, &kWaiter3, 10, 141, 2, TableKind::dining, 60},
        {"demo_t6", "demo_floor_terrasse", "T6", 4, TableShape::square, 250, 80, 110, TableStatus::free,
         nullptr, nullptr, nullptr, -1, 0, 0, TableKind::dining, 60},
        {"demo_t7", "demo_floor_terrasse", "T7", 6, TableShape::booth, 430, 80, 150, TableStatus::kitchenSent,
         nullptr, "#103", &kWaiter2, 18, 368, 4, TableKind::dining, 60},
    };
    QList<RestaurantTable> tables;
    for (const TableRow& row : rows) {
        RestaurantTable t;
        t.id = QString::fromLatin1(row.id);
        t.floorId = QString::fromLatin1(row.floorId);
        t.numberOrName = QString::fromLatin1(row.name);
        t.seats = row.seats;
        t.shape = row.shape;
        t.posX = row.x;
        t.posY = row.y;
        t.width = row.width;
        // The height is shared by all tables; only the width varies, from 110 for a square or
        // round table to 180 for B1.
        t.height = 110;
        t.status = row.status;
        t.activeOrderId = optLatin1(row.activeOrderId);
        t.activeOrderNumber = optLatin1(row.activeOrderNumber);
        if (row.waiter)
            t.waiterName = *row.waiter;
        // A negative age leaves the seating time untouched. T1, with 14, is seated fourteen
        // minutes before the moment passed in.
        if (row.seatedMinutesAgo >= 0)
            t.seatedAt = minutesBefore(now, row.seatedMinutesAgo);
        t.totalAmount = row.total;
        t.guestCount = row.guests;
        t.tableKind = row.kind;
        // The billiard settings are filled in for dining tables too, so the table kind is what
        // tells them apart, not the presence of these values. No relay is assigned, even for B1.
        t.billiardBillingMode = BilliardBillingMode::hourly;
        t.hourlyRate = row.hourlyRate;
        t.nightHourlyRate = 0;
        t.perGameRate = 10;
        t.relayType = BilliardRelayType::none;
        t.relayChannel = 1;
        t.relayTriggerMode = BilliardRelayTriggerMode::lampOnOff;
        tables.append(std::move(t));
    }
    return tables;
}

// One line of an open tab. The sent figure is a quantity, not a flag: it says how many of the
// ordered units have already gone to the kitchen. A held line is waiting to be sent.
struct TabLine {
    const char* ref;
    double quantity;
    CourseType course;
    double sent;
    bool held;
};

// The table id links the tab to a row of demoTables. Name, guests and waiter are repeated from
// that row, so an edit has to be made in both places.
struct TabRow {
    const char* tableId;
    const char* tableName;
    qint64 guests;
    const QString* waiter;
    std::vector<TabLine> lines;
};

std::vector<TabRow> demoTabRows() {
    // The sent quantities follow the table status. T1 and T5 are merely occupied and have sent
    // nothing, while T3 and T7 have sent everything. T2 has sent its main course and starters but
    // holds the dessert, which is why ticket #101 lists only BRG-02 and ENT-01. The free tables
    // and B1 have no tab.
    return {
        {"demo_t1",
         "T1",
         2,
         &kWaiter1,
         {{"BRG-01", 2, CourseType::main, 0, false}, {"DRK-01", 1, CourseType::drinks, 0, false}}},
        {"demo_t2",
         "T2",
         3,
         &kWaiter2,
         {{"BRG-02", 1, CourseType::main, 1, false},
          {"ENT-01", 2, CourseType::starter, 2, false},
          {"DES-01", 1, CourseType::dessert, 0, true}}},
        {"demo_t3",
         "T3",
         4,
         &kWaiter1,
         {{"BRG-03", 3, CourseType::main, 3, false},
          {"DES-02", 2, CourseType::dessert, 2, false},
          {"DRK-03", 2, CourseType::drinks, 2, false}}},
        {"demo_t5",
         "T5",
         2,
         &kWaiter3,
         {{"ENT-02", 1, CourseType::starter, 0, false},
          {"DRK-02", 2, CourseType::drinks, 0, false},
          {"DRK-03", 1, CourseType::drinks, 0, false}}},
        {"demo_t7",
         "T7",
         4,
         &kWaiter2,
         {{"BRG-01", 4, CourseType::main, 4, false}, {"DRK-01", 1, CourseType::drinks, 1, false}}},
    };
}

// Finds a product by exact ref with a linear search, which is enough for a ten-item menu. The
// result refers into the given list, so it is valid only as long as that list is neither changed
// nor destroyed.
const Product& productByRef(const QList<Product>& products, const char* ref) {
    const QString wanted = QString::fromLatin1(ref);
    const auto it =
        std::find_if(products.cbegin(), products.cend(), [&](const Product& p) { return p.ref == wanted; });
    // The ref must exist. Q_ASSERT checks this in debug builds only, so a new tab or ticket row
    // has to name a ref from demoProducts.
    Q_ASSERT(it != products.cend());
    return *it;
}

// ------------------------------------------------------------------------------ kitchen

struct TicketItemRow {
    // One ticket line, naming its product by ref. The station and course are given here and not
    // read from the product, so they have to be kept in step with demoProducts by hand.
    const char* id;
    const char* ref;
    double quantity;
    CourseType course;
    KitchenStatus status;
    std::vector<QString> modifiers;
    KitchenStation station;
};

// Turns the rows of one ticket into a kitchen order. Tickets without a table pass nullptr for the
// table and floor, and the server text then names the kiosk or the counter instead of a waiter.
// The product details are copied into each item, so the finished order no longer depends on the
// product list.
KitchenOrder demoTicket(const char* id, const char* number, const char* type, const char* tableId,
                        const char* tableName, const char* floorName, const QString& server,
                        DateTime createdAt, KitchenStatus status, const char* tent, qint64 guests,
                        const std::vector<TicketItemRow>& rows, const QList<Product>& products,
                        const std::optional<DateTime>& preparedAt) {
    KitchenOrder order;
    order.id = QString::fromLatin1(id);
    order.orderNumber = QString::fromLatin1(number);
    order.orderType = QString::fromLatin1(type);
    order.tableId = optLatin1(tableId);
    order.tableName = optLatin1(tableName);
    if (floorName)
        order.floorName = QString::fromUtf8(floorName);
    order.serverName = server;
    order.createdAt = createdAt;
    order.status = status;
    order.tentNumber = optLatin1(tent);
    order.guestCount = guests;
    for (const TicketItemRow& row : rows) {
        const Product& product = productByRef(products, row.ref);
        KitchenOrderItem item;
        item.id = QString::fromLatin1(row.id);
        // Ties the item to its order, so the order id has to be set before this loop runs.
        item.kitchenOrderId = order.id;
        item.productId = product.id;
        item.productRef = product.ref;
        item.productLabel = product.label;
        item.quantity = row.quantity;
        item.course = row.course;
        item.status = row.status;
        item.modifiers = row.modifiers;
        item.station = row.station;
        // One preparation time serves the whole ticket. Only ticket #106, which is ready as a
        // whole, passes one; the others leave it empty, even where a single item is ready.
        item.preparedAt = preparedAt;
        order.items.push_back(std::move(item));
    }
    return order;
}

QList<KitchenOrder> demoKitchenOrders(const DateTime& now, const QList<Product>& products) {
    using S = KitchenStatus;
    using C = CourseType;
    using K = KitchenStation;
    const QString kiosk = QStringLiteral("Borne 1");
    // The four tickets show different stages at once: #101 is pending, #104 and #105 are being
    // prepared, and #106 is ready. Their numbers stop at 106 because the first kiosk order taken
    // in demo mode becomes #107. Item ids run on from ticket to ticket, so no two items share one.
    // The tickets without a table have zero guests, and only #104 has a tent number.
    return {
        demoTicket("demo_ko_1", "#101", "dineIn", "demo_t2", "T2", "Salle Principale", kWaiter2,
                   minutesBefore(now, 3), S::pending, nullptr, 3,
                   {{"demo_koi_1",
                     "BRG-02",
                     1,
                     C::main,
                     S::pending,
                     {QStringLiteral("Saignant"), QStringLiteral("Sauce Poivre Vert")},
                     K::grill},
                    {"demo_koi_2", "ENT-01", 2, C::starter, S::pending, {}, K::coldKitchen}},
                   products, std::nullopt),
        demoTicket("demo_ko_2", "#104", "kiosk", nullptr, nullptr, nullptr, kiosk, minutesBefore(now, 5),
                   S::preparing, "14", 0,
                   {{"demo_koi_3",
                     "BRG-01",
                     2,
                     C::main,
                     S::preparing,
                     {QStringLiteral("À point"), QStringLiteral("+ Double Cheddar")},
                     K::grill},
                    {"demo_koi_4", "DRK-01", 2, C::drinks, S::ready, {}, K::bar}},
                   products, std::nullopt),
        demoTicket("demo_ko_3", "#105", "takeaway", nullptr, nullptr, nullptr, QStringLiteral("Comptoir"),
                   minutesBefore(now, 8), S::preparing, nullptr, 0,
                   {{"demo_koi_5",
                     "BRG-03",
                     1,
                     C::main,
                     S::preparing,
                     {QStringLiteral("Sauce Champignons")},
                     K::hotKitchen},
                    {"demo_koi_6", "DES-01", 1, C::dessert, S::pending, {}, K::dessert}},
                   products, std::nullopt),
        demoTicket("demo_ko_4", "#106", "kiosk", nullptr, nullptr, nullptr, kiosk, minutesBefore(now, 2),
                   S::ready, nullptr, 0,
                   {{"demo_koi_7",
                     "BRG-01",
                     1,
                     C::main,
                     S::ready,
                     {QStringLiteral("Bien cuit"), QStringLiteral("Sauce Barbecue Maison")},
                     K::grill},
                    {"demo_koi_8", "DRK-02", 1, C::drinks, S::ready, {}, K::bar}},
                   products, now),
    };
}

// ------------------------------------------------------------------------------ identity

KioskPromoBanner demoBanner(const char* id, const QString& title, const QString& subtitle,
                            const QString& badge, double price, const char* gradientStart,
                            const char* gradientEnd, const QString& category) {
    // Each banner differs in its texts, price, colours and category; animation, timing and layout
    // are the same for all demo banners.
    KioskPromoBanner b;
    b.id = QString::fromLatin1(id);
    b.title = title;
    b.subtitle = subtitle;
    b.badgeText = badge;
    // The price becomes text at this point, so a currency symbol changed later does not alter a
    // banner already built.
    b.priceText = QorvaCurrency::format(price);
    b.imagePath.reset();
    b.gradientStartHex = QString::fromLatin1(gradientStart);
    b.gradientEndHex = QString::fromLatin1(gradientEnd);
    b.linkedCategory = category;
    b.isActive = true;
    b.mediaType = QStringLiteral("auto");
    b.transitionStyle = QStringLiteral("kenBurns");
    b.titleAnimation = QStringLiteral("slideUp");
    b.durationSeconds = 6;
    b.overlayDarkness = 0.48;
    // The banner leads to a category, so no single product is linked.
    b.linkedProductId.reset();
    b.mediaFit = QStringLiteral("cover");
    b.mediaAlignment = QStringLiteral("center");
    b.badgeIcon = QStringLiteral("auto");
    b.priceIcon = QStringLiteral("none");
    return b;
}

// Made after the demo's currency symbol is in force: the banners' prices are written with it.
RestaurantVisualIdentity demoIdentity() {
    const QList<KioskPromoBanner> banners = {
        demoBanner(
            "demo_banner_1", QStringLiteral("MENU SMASH SIGNATURE"),
            QStringLiteral("Double Smash Burger, frites maison croustillantes et citronnade menthe fraîche"),
            QStringLiteral("BEST-SELLER"), 109, "#B91C1C", "#7F1D1D", QStringLiteral("Burgers & Grill")),
        demoBanner(
            "demo_banner_2", QStringLiteral("PAUSE CAFÉ & GOURMANDISE"),
            QStringLiteral("Fondant au chocolat noir ou Tiramisu artisanal accompagné d'un Espresso Arabica"),
            QStringLiteral("NOUVEAUTÉ"), 59, "#047857", "#064E3B", QStringLiteral("Desserts")),
    };
    // Starts from the defaults and passes only the values that differ. Designated initialisers
    // must follow the order in which the fields are declared, so a new one cannot be inserted just
    // anywhere.
    return RestaurantVisualIdentity::defaults().copyWith({
        .brandName = kDemoStoreName,
        .brandSlogan = QStringLiteral("Cuisine fraîche à la minute · Mode aperçu hors ligne"),
        .primaryColorHex = QStringLiteral("#D97706"),
        .secondaryColorHex = QStringLiteral("#10B981"),
        .promoBanners = banners,
        .tvTickerMessage = QStringLiteral(
            "Bienvenue au Bistro Qorva Démo · Retirez votre commande dès affichage de votre numéro"),
    });
}

// ------------------------------------------------------------------------------ demo answers

Json demoRefusal(int status, const char* code, const QString& text) {
    // Builds a refusal in the shape of a failed server answer. There is no real HTTP response, so
    // the status travels in the body. The code and the text each appear under two keys, so a
    // caller that reads either key finds them.
    Json answer = Json::object();
    answer["success"] = false;
    answer["status_code"] = status;
    answer["code"] = code;
    answer["error_code"] = code;
    answer["error"] = jsonText(text);
    answer["message"] = jsonText(text);
    return answer;
}

bool isAsciiDigits(const QString& text) {
    // Compares with the characters 0 to 9 instead of using QChar::isDigit, which would also accept
    // digits of other scripts. An empty text passes, because all_of is true for an empty range, so
    // the caller has to check the length itself.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// ------------------------------------------------------------------------------ enterDemoMode

void QorvaSatelliteClient::enterDemoMode(const DemoModeOptions& options) {
    if (_disposed)
        return;
    // Any connection attempt, disconnect or snapshot still under way belongs to the past now.
    ++_connectionGeneration;
    _manualStop = true;
    _scheduler->cancel(_reconnectTimer);
    _reconnectTimer = 0;
    _closeWebSocketOnly();
    // The task is not awaited. QCoro starts a task at once and stopDiscovery has no suspension
    // point, so the socket and the sweep timer are already released when this call returns.
    stopDiscovery();

    // Read once, so the ages of all tables and tickets count from the same instant.
    const DateTime now = _scheduler->now();

    _demoMode = true;
    _kioskTpeEnabled = options.kioskTpeEnabled;
    _kioskAllowCounterPay = options.kioskAllowCounterPay;
    _kioskRequireTentNumber = options.kioskRequireTentNumber;
    // Out-of-range options are pulled to the nearest limit and not rejected: 0 warning minutes
    // becomes 1 and 500 becomes 120. In the same way, a reset time of 5 seconds becomes 10.
    _kdsWarningMinutes = std::clamp<qint64>(options.kdsWarningMinutes, 1, 120);
    _kioskAutoResetSeconds = std::clamp<qint64>(options.kioskAutoResetSeconds, 10, 3600);
    // An omitted configuration falls back to a default one, so settings from an earlier connection
    // do not carry over into the demo.
    _tableAccessConfig = options.tableAccessConfig.value_or(TableAccessConfig{});
    _waiterPayConfig = options.waiterPayConfig.value_or(WaiterPayConfig{});
    _openTableVersions.clear();
    // The built-in tickets use numbers up to #106. Entering demo mode again starts over from here,
    // together with a fresh set of tickets.
    _demoOrderCounter = 107;
    _masterIp = kDemoMasterHost;
    _masterPort = 8089;
    _storeName = kDemoStoreName;
    _setCurrencySymbol(kDemoCurrency);
    _lastErrorCode.reset();
    _lastErrorMessage.reset();
    _lastRpcError.reset();

    _posCategories = demoCategories();
    _categoryNames.clear();
    // std::as_const keeps the loop from detaching the shared Qt list, which would copy it.
    for (const PosCategory& category : std::as_const(_posCategories))
        _categoryNames.append(category.name);
    // Has to come before the tabs and tickets below, as both look their products up in _products.
    _setProducts(demoProducts());
    _modifierGroups = demoModifierGroups();

    _tables = demoTables(now);
    // Tab lines and tab details live in two separate containers under the same table id. Both are
    // emptied first, so tabs from an earlier session do not remain beside the demo ones.
    _openTabItems.clear();
    _openTabMeta = Json::object();
    for (const TabRow& row : demoTabRows()) {
        QList<CartItem> lines;
        for (const TabLine& line : row.lines) {
            CartItem::Options lineOptions;
            // The sent quantity and the held flag are passed while the line is built. For T2's
            // dessert that means one ordered, none sent, and held.
            lineOptions.sentToKitchenQty = line.sent;
            lineOptions.isHeld = line.held;
            lines.append(
                CartItem(productByRef(_products, line.ref), line.quantity, line.course, lineOptions));
        }
        const QString tableId = QString::fromLatin1(row.tableId);
        _openTabItems.insert(tableId, lines);
        Json meta = Json::object();
        meta["table_id"] = row.tableId;
        meta["table_name"] = row.tableName;
        meta["guest_count"] = row.guests;
        meta["waiter_name"] = jsonText(*row.waiter);
        _openTabMeta[row.tableId] = std::move(meta);
    }
    _billiardSessions = {BilliardSession{QStringLiteral("demo_billiard_1")}};
    _kitchenOrders = demoKitchenOrders(now, _products);

    _visualIdentity = demoIdentity();
    _readyTableIds.clear();

    // The state becomes connected although no socket is open. It is set after the demo data is in
    // place, so listeners told by the next call can read a complete restaurant.
    _connectionState = SatelliteConnectionState::connected;
    _safeNotifyListeners();
}

Json QorvaSatelliteClient::_demoKioskOrderAnswer(const QList<CartItem>& items, const QString& orderType,
                                                 const QString& paymentMethod,
                                                 const std::optional<QString>& tableTentNumber) {
    // Trimming and lower-casing let the comparisons below accept variants: "dineIn" becomes
    // "dinein" and " Card " becomes "card". A tent number made only of spaces counts as missing.
    const QString method = paymentMethod.trimmed().toLower();
    const QString type = orderType.trimmed().toLower();
    const QString tent = tableTentNumber.value_or(QString()).trimmed();

    // Records the text as the last error and returns it in the answer. A refusal leaves before the
    // counter is read, so it uses up no order number and creates no kitchen order.
    const auto refuse = [this](int status, const char* code, const QString& text) {
        _lastRpcError = text;
        return demoRefusal(status, code, text);
    };
    // Card payment is tested first, so it gets this answer whatever the counter and tent settings
    // are.
    if (method == u"card")
        return refuse(402, "TPE_AUTH_REQUIRED",
                      QStringLiteral("Paiement par carte borne indisponible sans autorisation TPE validée. "
                                     "Veuillez régler au comptoir."));
    // Applies to every payment method other than card, not just to the one named counter.
    if (!_kioskAllowCounterPay)
        return refuse(
            403, "COUNTER_PAY_DISABLED",
            QStringLiteral(
                "Le paiement au comptoir est désactivé sur Qorva POS. Utilisez la carte bancaire."));
    // Only eat-in orders need a tent number, and only when the setting asks for it. A tent number
    // given with another type is still stored on the order.
    if ((type == u"dinein" || type == u"dine_in") && _kioskRequireTentNumber && tent.isEmpty())
        return refuse(400, "TENT_NUMBER_REQUIRED",
                      QStringLiteral("Un numéro de chevalet est obligatoire pour une commande Sur Place."));

    _lastRpcError.reset();
    // The counter moves on after its value is taken. The first order after entry therefore gets
    // 107, which yields the id demo_kiosk_107 and the number #107.
    const int n = _demoOrderCounter++;
    const QString number = QString::number(n);

    KitchenOrder order;
    order.id = QStringLiteral("demo_kiosk_") + number;
    order.orderNumber = u'#' + number;
    // Only takeaway keeps its own type. Everything else, eat-in included, is filed as a kiosk
    // order.
    order.orderType = type == u"takeaway" ? QStringLiteral("takeaway") : QStringLiteral("kiosk");
    order.serverName = _deviceName.isEmpty() ? QStringLiteral("Borne Démo") : _deviceName;
    order.createdAt = _scheduler->now();
    order.status = KitchenStatus::pending;
    if (!tent.isEmpty())
        order.tentNumber = tent;
    order.guestCount = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CartItem& line = items[i];
        KitchenOrderItem item;
        // The position makes the id unique within the order, even when the same product appears on
        // two lines: demo_kiosk_107_it_0, then demo_kiosk_107_it_1.
        item.id = order.id + QStringLiteral("_it_") + QString::number(i);
        item.kitchenOrderId = order.id;
        item.productId = line.product().id;
        item.productRef = line.product().ref;
        item.productLabel = line.product().label;
        item.quantity = line.quantity;
        item.course = line.course();
        item.status = KitchenStatus::pending;
        for (const ProductModifier& modifier : line.selectedModifiers())
            item.modifiers.push_back(modifier.name);
        item.notes = line.note();
        const QString station = line.product().kitchenStation.value_or(QString()).trimmed();
        // A product without a station, or with a blank one, goes to the hot kitchen so that its
        // item still has a place to be prepared.
        item.station = station.isEmpty() ? KitchenStation::hotKitchen : fromString<KitchenStation>(station);
        order.items.push_back(std::move(item));
    }
    // The order is handed over as a network map, the form in which an order is exchanged. If that
    // throws, the failure is only logged: the customer still gets a success answer, and the number
    // stays used.
    try {
        _applyKitchenOrderNew(order.toNetworkMap());
    } catch (const std::exception& e) {
        _log(QStringLiteral("Demo order not mirrored: ") + QString::fromUtf8(e.what()));
    }
    _safeNotifyListeners();

    Json answer = Json::object();
    answer["success"] = true;
    answer["order_id"] = jsonText(order.id);
    answer["order_number"] = jsonText(order.orderNumber);
    // The barcode is added only for counter payment; for order 107 it reads QRVDEMO107.
    if (method == u"counter")
        answer["barcode"] = jsonText(QStringLiteral("QRVDEMO") + number);
    answer["demo_mode"] = true;
    return answer;
}

SupervisorPinResult QorvaSatelliteClient::_demoSupervisorPinAnswer(const QString& trimmedPin) {
    // Trimmed again here, so the length check holds even if a caller passes surrounding spaces.
    const QString pin = trimmedPin.trimmed();
    if (pin.isEmpty())
        return {QStringLiteral("Veuillez saisir le code PIN superviseur."), false, std::nullopt};
    // The format alone decides the demo answer: "1234" is accepted, while "123" is too short and
    // "12a4" contains a letter. The length check also covers what isAsciiDigits leaves open for an
    // empty text.
    if (pin.size() >= 4 && pin.size() <= 8 && isAsciiDigits(pin))
        return {QStringLiteral("Accès superviseur autorisé (Démo)."), true,
                QStringLiteral("Superviseur Démo")};
    return {QStringLiteral("Code PIN superviseur invalide (4 chiffres requis en mode démo)."), false,
            std::nullopt};
}

} // namespace qorva
