/*
 * Turns each brief into rows of cells by stacking motifs: an opening, then bands and pictures
 * until about the planned number of rows is reached. Each brief gets its own Composer, but the two
 * Dealers and the random source are shared, so motifs rotate across levels, and one draw more or
 * less changes the designs that follow. Cores, floors and the clearing behind posts come after the
 * stacking, because they work on the finished rows.
 */
#include "levels/Design.h"

namespace Tarvend::Quellmoor::Levels {

namespace {

constexpr std::uint64_t Seed = 11;
constexpr int Middle = Columns / 2;
constexpr float Weak = 0.55f;
constexpr float Strong = 1.5f;
constexpr float GrowthPerRow = 0.025f;
constexpr int PictureHeight = 6; // About.
// The level text keeps four core bricks spare, so ten of them give a goal of (10 - 4) * 10 = 60
// cores.
constexpr int MinCores = 10;

/// Deals motifs in a shuffled order, and none again before all of its kind have had their turn.
class Dealer {
public:
    explicit Dealer(const MotifsByKind& motifs) : _motifs(motifs) {}

    Motif deal(const std::string& kind, Random& chance) {
        // A kind's deck is empty on first use too, and is filled in the same way. at() throws for
        // an unknown kind, and each kind needs at least one motif to deal.
        std::vector<Motif>& deck = _decks[kind];
        if (deck.empty())
            deck = _motifs.at(kind);
        // Moving the picked motif to the back lets it be removed without shifting the others.
        std::swap(chance.pick(deck), deck.back());
        const Motif motif = deck.back();
        deck.pop_back();
        // An arena stays as drawn and uses up no random number here.
        return kind != "arena" && chance.value() < 0.5f ? motif.mirrored() : motif;
    }

    // Takes nothing from the decks, so the same motif can still be dealt later. The name has to be
    // among the motifs of that kind.
    const Motif& named(const std::string& kind, std::string_view name) const {
        return *std::ranges::find(_motifs.at(kind), name, &Motif::name);
    }

private:
    const MotifsByKind& _motifs;
    MotifsByKind _decks;
};

/// A triangle turns its right angle to where most of its neighbours are, and else its slope to the player.
Block triangleAt(const Motif& motif, int row, int column) {
    // Scores a neighbour: 2 for a brick, 1 for a wall or another triangle, 0 for a gap or an item.
    // Row - 1 is nearer the player. A '/' with a brick below, a wall to its right and gaps
    // elsewhere has 3 against 0 and becomes BottomRight; a tie gives TopLeft.
    const auto support = [&](int up, int right) {
        const char sign = motif.at(row + up, column + right);
        const bool isWall = column + right < 0 || column + right >= Columns;
        return isWall || sign == '/' || sign == '\\' ? 1 : sign == '.' || sign == '+' ? 0 : 2;
    };
    if (motif.at(row, column) == '/')
        return support(-1, 0) + support(0, 1) > support(1, 0) + support(0, -1) ? Block::BottomRight : Block::TopLeft;
    return support(-1, 0) + support(0, -1) > support(1, 0) + support(0, 1) ? Block::BottomLeft : Block::TopRight;
}

/// Magma and ice spread, and dynamite and cages are prizes, so these are weaker than they look.
float weightOf(Block special) {
    switch (special) {
    case Block::Magma:
    case Block::Dynamite: return Weak;
    case Block::Ice:
    case Block::Cage:
    case Block::Cloud:
    case Block::Toggle: return 1.0f;
    default: return Strong;
    }
}

class Composer {
public:
    Composer(const Brief& brief, Dealer& openings, Dealer& sequels, Random& chance)
        : _brief(brief), _openings(openings), _sequels(sequels), _chance(chance), _design{brief} {}

    Design compose() {
        add(opening(), _brief.feature);
        // Read off before the sequels are added, so that it depends on the opening's height alone.
        _design.anchoringRow = height() + 2;
        if (_brief.place.activity == GameActivityType::Normal && _brief.place.index == 0)
            _design.anchoringRow -= 3; // The very first level starts further away, so that any aim wins it in time.
        addSequels();
        if (_brief.type == GameType::Survival)
            _design.rows.emplace_back(); // A gap before the layout comes round again.
        if (_brief.type == GameType::Collect)
            scatterCores();
        layFloor();
        clearLanesBehindPosts();
        // A member is not moved on return by itself. The design is gone afterwards, so a Composer
        // can compose once.
        return std::move(_design);
    }

private:
    int height() const { return static_cast<int>(_design.rows.size()); }

    Motif opening() {
        if (_brief.place.activity == GameActivityType::Normal && _brief.place.index == 0)
            return _openings.named("picture", "heart");
        if (_brief.type == GameType::Boss || _brief.type == GameType::Golf)
            return _openings.deal(_brief.type == GameType::Boss ? "arena" : "green", _chance);
        if (_brief.posts != Block::None)
            return _openings.deal("posts", _chance);
        // Numbers 1, 11, 21, 31 and 15 get here unless a test above has claimed them, so the
        // motifs need a kind named after each world.
        const bool showsWorld = _brief.number % 10 == 1 || _brief.number == 15;
        return _openings.deal(showsWorld ? std::string(WorldNames[_brief.world]) : "picture", _chance);
    }

    /// Bands, and a second picture where there is room for one.
    void addSequels() {
        for (bool afterBand = false; height() + 1 < _brief.rows;) {
            const int room = _brief.rows - height();
            // A picture needs six free rows and normally waits for a band. With 6 to 8 free it
            // comes at once, as a band would use up its room. With 14 free, a band of 3 and its
            // gap leave 10, and a picture follows.
            const bool picture = room >= PictureHeight && (afterBand || room < PictureHeight + 3);
            _design.rows.emplace_back();
            const Block special = _brief.gentle ? Block::Square : _chance.pick(_brief.specials);
            add(_sequels.deal(picture ? "picture" : "band", _chance), special);
            afterBand = !picture;
        }
    }

    void add(const Motif& motif, Block special) {
        const Block item = _chance.pick(_brief.items);
        // Taken before any row is added, so a whole motif shares one growth: begun at height 20,
        // it weighs 1.5 times as much.
        const float growth = 1.0f + GrowthPerRow * static_cast<float>(height());
        _design.motifs.push_back(motif.name);
        for (int row = 0; row < motif.height(); ++row) {
            Design::Row& cells = _design.rows.emplace_back();
            for (int column = 0; column < Columns; ++column) {
                cells[column] = cellAt(motif, row, column, special, item);
                cells[column].weight *= growth;
            }
        }
    }

    Cell cellAt(const Motif& motif, int row, int column, Block special, Block item) const {
        // Clouds and toggles also fill the ':' places, at the weak weight, unless the level is
        // gentle.
        const bool comesInBanks = !_brief.gentle && (special == Block::Cloud || special == Block::Toggle);
        switch (motif.at(row, column)) {
        case ':': return {comesInBanks ? special : Block::Square, Weak};
        case 'o': return {Block::Square};
        case 'O': return {Block::Square, Strong};
        case '/':
        case '\\': return {triangleAt(motif, row, column)};
        case '*': return {special, weightOf(special)};
        case '+': return {item};
        case '#': return {_brief.posts, 2 * Strong};
        case 'H': return {Block::Hole, 2 * Strong};
        case 'B': return {Block::Boss};
        default: return {};
        }
    }

    /// Cores lie on slanting lines that mirror each other, as far apart as leaves enough of them.
    void scatterCores() {
        const auto isCore = [](Block block) { return block == Block::Core; };
        // Each try starts again from the plain rows, since the pattern for 4 does not contain the
        // one for 5. In eleven columns, a spacing of 5 takes columns 0, 5 and 10 of row 0, then 2
        // and 8 of row 1. At 1 each plain square becomes a core, even if that makes fewer than
        // ten.
        const std::vector<Design::Row> plain = _design.rows;
        for (int spacing = 5; spacing > 0 && _design.count(isCore) < MinCores; --spacing) {
            _design.rows = plain;
            for (int row = 0; row < height(); ++row)
                for (int column = 0; column < Columns; ++column)
                    if (Cell& cell = _design.rows[row][column];
                        cell.block == Block::Square && (2 * row + std::abs(column - Middle)) % spacing == 0)
                        cell.block = Block::Core;
        }
    }

    void layFloor() {
        // A sand floor has a second lane, unless it is new to the player.
        constexpr std::string_view SandLanes[][2] = {{"<<<<<.>>>>>", "..........."},
                                                     {">>>>>>>>>>>", "<<<<<<<<<<<"},
                                                     {">>>>...<<<<", "..<<<.>>>.."},
                                                     {"..<<<<<<<..", "..>>>>>>>.."},
                                                     {".<<<...>>>.", ">>>.....<<<"}};
        constexpr std::string_view Embers[] = {"x.x.....x.x", "...x.x.x...", "xx...x...xx"};
        if (_brief.floor == Floor::Fallout) {
            layLane(0, _chance.pick(Embers));
        } else if (_brief.floor != Floor::None) {
            // The lanes lie in rows 0 and 2, so a sand level needs three rows by now. The first
            // pair leaves its second lane bare.
            const auto& lanes = _brief.gentle ? SandLanes[0] : _chance.pick(SandLanes);
            layLane(0, lanes[0]);
            layLane(2, lanes[1]);
        }
    }

    void layLane(int row, std::string_view lane) {
        // A sign's position less one is its Floor value: '.' gives -1 for None, '<' 0 for SandLeft
        // and 'x' 2 for Fallout. The order has to follow the enum.
        constexpr std::string_view Signs = ".<>x";
        for (int column = 0; column < Columns; ++column)
            _design.rows[row][column].floor = static_cast<Floor>(static_cast<int>(Signs.find(lane[column])) - 1);
    }

    /// What cannot be broken would queue behind a post for good, and keep later rows from entering.
    void clearLanesBehindPosts() {
        // Without this return, each empty cell would equal a post of None, and the items beyond it
        // would vanish.
        if (_brief.posts == Block::None)
            return;
        for (int column = 0; column < Columns; ++column) {
            bool behindPost = false;
            for (Design::Row& row : _design.rows) {
                Block& block = row[column].block;
                if (block == Block::Water)
                    block = Block::Square;
                else if (behindPost && isItem(block))
                    block = Block::None;
                // Set after the test above, with rows running away from the player, so an item in
                // front of the first post stays.
                behindPost |= block == _brief.posts;
            }
        }
    }

    const Brief& _brief;
    Dealer& _openings;
    Dealer& _sequels;
    Random& _chance;
    Design _design;
};

} // namespace

std::vector<Design> compose(const std::vector<Brief>& briefs, const MotifsByKind& motifs) {
    Dealer openings(motifs);
    Dealer sequels(motifs);
    Random chance(Seed);
    std::vector<Design> designs;
    for (const Brief& brief : briefs)
        designs.push_back(Composer(brief, openings, sequels, chance).compose());
    return designs;
}

} // namespace Tarvend::Quellmoor::Levels
