// Character helpers: class tests, ASCII case mapping and digit conversion for
// one char of the ANSI code page and one UTF-16 unit.  Char classes are those
// of the C locale (ASCII only); wide classes follow Latin-1 below 0x100 and the
// Unicode general categories from there on, through the range table below.
#include "core/text.h"

#include <cstddef>
#include <iterator>

namespace {

// Class of a run of UTF-16 units.  The pair kinds alternate unit by unit, from
// the first unit of the run on: upper then lower, or lower then upper.
enum UnitKind : unsigned char {
  kSpace,            // white space
  kUpper,            // upper-case letter
  kLower,            // lower-case letter
  kLetter,           // letter without case (title case, modifier and other letters)
  kUpperLowerPairs,  // upper, lower, upper, ...
  kLowerUpperPairs,  // lower, upper, lower, ...
};

struct UnitRange {
  char16_t first;
  char16_t last;
  UnitKind kind;
};

// Every non-ASCII unit with a class, in ascending order; units not covered
// belong to no class.  Below 0x100 the Latin-1 classes: white space 0xA0,
// upper case 0xC0-0xD6 and 0xD8-0xDE, lower case 0xDF-0xF6 and 0xF8-0xFF
// (0xAA, 0xB5 and 0xBA are not letters).  From 0x100 on: white space is the
// Unicode White_Space set, upper case Lu, lower case Ll, letters every L*
// category (Unicode 14.0).
constexpr UnitRange kUnitRanges[] = {
  {0x00A0, 0x00A0, kSpace},            // no-break space
  {0x00C0, 0x00D6, kUpper},            // latin capital letter a with grave .. latin capital letter o with diaeresis
  {0x00D8, 0x00DE, kUpper},            // latin capital letter o with stroke .. latin capital letter thorn
  {0x00DF, 0x00F6, kLower},            // latin small letter sharp s .. latin small letter o with diaeresis
  {0x00F8, 0x00FF, kLower},            // latin small letter o with stroke .. latin small letter y with diaeresis
  {0x0100, 0x0137, kUpperLowerPairs},  // latin capital letter a with macron .. latin small letter k with cedilla
  {0x0138, 0x0148, kLowerUpperPairs},  // latin small letter kra .. latin small letter n with caron
  {0x0149, 0x0178, kLowerUpperPairs},  // latin small letter n preceded by apostrophe ..
  {0x0179, 0x017E, kUpperLowerPairs},  // latin capital letter z with acute .. latin small letter z with caron
  {0x017F, 0x0180, kLower},            // latin small letter long s .. latin small letter b with stroke
  {0x0181, 0x0182, kUpper},            // latin capital letter b with hook .. latin capital letter b with topbar
  {0x0183, 0x0186, kLowerUpperPairs},  // latin small letter b with topbar .. latin capital letter open o
  {0x0187, 0x0187, kUpper},            // latin capital letter c with hook
  {0x0188, 0x0188, kLower},            // latin small letter c with hook
  {0x0189, 0x018B, kUpper},            // latin capital letter african d .. latin capital letter d with topbar
  {0x018C, 0x018D, kLower},            // latin small letter d with topbar .. latin small letter turned delta
  {0x018E, 0x0191, kUpper},            // latin capital letter reversed e .. latin capital letter f with hook
  {0x0192, 0x0192, kLower},            // latin small letter f with hook
  {0x0193, 0x0194, kUpper},            // latin capital letter g with hook .. latin capital letter gamma
  {0x0195, 0x0195, kLower},            // latin small letter hv
  {0x0196, 0x0198, kUpper},            // latin capital letter iota .. latin capital letter k with hook
  {0x0199, 0x019B, kLower},            // latin small letter k with hook .. latin small letter lambda with stroke
  {0x019C, 0x019D, kUpper},            // latin capital letter turned m .. latin capital letter n with left hook
  {0x019E, 0x019E, kLower},            // latin small letter n with long right leg
  {0x019F, 0x01A0, kUpper},            // latin capital letter o with middle tilde .. latin capital letter o with horn
  {0x01A1, 0x01A6, kLowerUpperPairs},  // latin small letter o with horn .. latin letter yr
  {0x01A7, 0x01AA, kUpperLowerPairs},  // latin capital letter tone two .. latin letter reversed esh loop
  {0x01AB, 0x01AE, kLowerUpperPairs},  // latin small letter t with palatal hook ..
  {0x01AF, 0x01AF, kUpper},            // latin capital letter u with horn
  {0x01B0, 0x01B0, kLower},            // latin small letter u with horn
  {0x01B1, 0x01B3, kUpper},            // latin capital letter upsilon .. latin capital letter y with hook
  {0x01B4, 0x01B7, kLowerUpperPairs},  // latin small letter y with hook .. latin capital letter ezh
  {0x01B8, 0x01B8, kUpper},            // latin capital letter ezh reversed
  {0x01B9, 0x01BA, kLower},            // latin small letter ezh reversed .. latin small letter ezh with tail
  {0x01BB, 0x01BB, kLetter},           // latin letter two with stroke
  {0x01BC, 0x01BC, kUpper},            // latin capital letter tone five
  {0x01BD, 0x01BF, kLower},            // latin small letter tone five .. latin letter wynn
  {0x01C0, 0x01C3, kLetter},           // latin letter dental click .. latin letter retroflex click
  {0x01C4, 0x01C4, kUpper},            // latin capital letter dz with caron
  {0x01C5, 0x01C5, kLetter},           // latin capital letter d with small letter z with caron
  {0x01C6, 0x01C6, kLower},            // latin small letter dz with caron
  {0x01C7, 0x01C7, kUpper},            // latin capital letter lj
  {0x01C8, 0x01C8, kLetter},           // latin capital letter l with small letter j
  {0x01C9, 0x01C9, kLower},            // latin small letter lj
  {0x01CA, 0x01CA, kUpper},            // latin capital letter nj
  {0x01CB, 0x01CB, kLetter},           // latin capital letter n with small letter j
  {0x01CC, 0x01DC, kLowerUpperPairs},  // latin small letter nj .. latin small letter u with diaeresis and grave
  {0x01DD, 0x01EF, kLowerUpperPairs},  // latin small letter turned e .. latin small letter ezh with caron
  {0x01F0, 0x01F0, kLower},            // latin small letter j with caron
  {0x01F1, 0x01F1, kUpper},            // latin capital letter dz
  {0x01F2, 0x01F2, kLetter},           // latin capital letter d with small letter z
  {0x01F3, 0x01F6, kLowerUpperPairs},  // latin small letter dz .. latin capital letter hwair
  {0x01F7, 0x01F8, kUpper},            // latin capital letter wynn .. latin capital letter n with grave
  {0x01F9, 0x0233, kLowerUpperPairs},  // latin small letter n with grave .. latin small letter y with macron
  {0x0234, 0x0239, kLower},            // latin small letter l with curl .. latin small letter qp digraph
  {0x023A, 0x023B, kUpper},            // latin capital letter a with stroke .. latin capital letter c with stroke
  {0x023C, 0x023C, kLower},            // latin small letter c with stroke
  {0x023D, 0x023E, kUpper},            // latin capital letter l with bar .. latin capital letter t with diagonal stroke
  {0x023F, 0x0240, kLower},            // latin small letter s with swash tail .. latin small letter z with swash tail
  {0x0241, 0x0241, kUpper},            // latin capital letter glottal stop
  {0x0242, 0x0242, kLower},            // latin small letter glottal stop
  {0x0243, 0x0246, kUpper},            // latin capital letter b with stroke .. latin capital letter e with stroke
  {0x0247, 0x024F, kLowerUpperPairs},  // latin small letter e with stroke .. latin small letter y with stroke
  {0x0250, 0x0293, kLower},            // latin small letter turned a .. latin small letter ezh with curl
  {0x0294, 0x0294, kLetter},           // latin letter glottal stop
  {0x0295, 0x02AF, kLower},            // latin letter pharyngeal voiced fricative ..
  {0x02B0, 0x02C1, kLetter},           // modifier letter small h .. modifier letter reversed glottal stop
  {0x02C6, 0x02D1, kLetter},           // modifier letter circumflex accent .. modifier letter half triangular colon
  {0x02E0, 0x02E4, kLetter},           // modifier letter small gamma .. modifier letter small reversed glottal stop
  {0x02EC, 0x02EC, kLetter},           // modifier letter voicing
  {0x02EE, 0x02EE, kLetter},           // modifier letter double apostrophe
  {0x0370, 0x0373, kUpperLowerPairs},  // greek capital letter heta .. greek small letter archaic sampi
  {0x0374, 0x0374, kLetter},           // greek numeral sign
  {0x0376, 0x0376, kUpper},            // greek capital letter pamphylian digamma
  {0x0377, 0x0377, kLower},            // greek small letter pamphylian digamma
  {0x037A, 0x037A, kLetter},           // greek ypogegrammeni
  {0x037B, 0x037D, kLower},            // greek small reversed lunate sigma symbol ..
  {0x037F, 0x037F, kUpper},            // greek capital letter yot
  {0x0386, 0x0386, kUpper},            // greek capital letter alpha with tonos
  {0x0388, 0x038A, kUpper},            // greek capital letter epsilon with tonos ..
  {0x038C, 0x038C, kUpper},            // greek capital letter omicron with tonos
  {0x038E, 0x038F, kUpper},            // greek capital letter upsilon with tonos ..
  {0x0390, 0x0390, kLower},            // greek small letter iota with dialytika and tonos
  {0x0391, 0x03A1, kUpper},            // greek capital letter alpha .. greek capital letter rho
  {0x03A3, 0x03AB, kUpper},            // greek capital letter sigma .. greek capital letter upsilon with dialytika
  {0x03AC, 0x03CE, kLower},            // greek small letter alpha with tonos .. greek small letter omega with tonos
  {0x03CF, 0x03CF, kUpper},            // greek capital kai symbol
  {0x03D0, 0x03D1, kLower},            // greek beta symbol .. greek theta symbol
  {0x03D2, 0x03D4, kUpper},            // greek upsilon with hook symbol .. greek upsilon with diaeresis and hook symbol
  {0x03D5, 0x03D7, kLower},            // greek phi symbol .. greek kai symbol
  {0x03D8, 0x03EF, kUpperLowerPairs},  // greek letter archaic koppa .. coptic small letter dei
  {0x03F0, 0x03F3, kLower},            // greek kappa symbol .. greek letter yot
  {0x03F4, 0x03F4, kUpper},            // greek capital theta symbol
  {0x03F5, 0x03F5, kLower},            // greek lunate epsilon symbol
  {0x03F7, 0x03F7, kUpper},            // greek capital letter sho
  {0x03F8, 0x03F8, kLower},            // greek small letter sho
  {0x03F9, 0x03FA, kUpper},            // greek capital lunate sigma symbol .. greek capital letter san
  {0x03FB, 0x03FC, kLower},            // greek small letter san .. greek rho with stroke symbol
  {0x03FD, 0x042F, kUpper},            // greek capital reversed lunate sigma symbol .. cyrillic capital letter ya
  {0x0430, 0x045F, kLower},            // cyrillic small letter a .. cyrillic small letter dzhe
  {0x0460, 0x0481, kUpperLowerPairs},  // cyrillic capital letter omega .. cyrillic small letter koppa
  {0x048A, 0x04C0, kUpperLowerPairs},  // cyrillic capital letter short i with tail .. cyrillic letter palochka
  {0x04C1, 0x04CE, kUpperLowerPairs},  // cyrillic capital letter zhe with breve .. cyrillic small letter em with tail
  {0x04CF, 0x052F, kLowerUpperPairs},  // cyrillic small letter palochka .. cyrillic small letter el with descender
  {0x0531, 0x0556, kUpper},            // armenian capital letter ayb .. armenian capital letter feh
  {0x0559, 0x0559, kLetter},           // armenian modifier letter left half ring
  {0x0560, 0x0588, kLower},            // armenian small letter turned ayb .. armenian small letter yi with stroke
  {0x05D0, 0x05EA, kLetter},           // hebrew letter alef .. hebrew letter tav
  {0x05EF, 0x05F2, kLetter},           // hebrew yod triangle .. hebrew ligature yiddish double yod
  {0x0620, 0x064A, kLetter},           // arabic letter kashmiri yeh .. arabic letter yeh
  {0x066E, 0x066F, kLetter},           // arabic letter dotless beh .. arabic letter dotless qaf
  {0x0671, 0x06D3, kLetter},           // arabic letter alef wasla .. arabic letter yeh barree with hamza above
  {0x06D5, 0x06D5, kLetter},           // arabic letter ae
  {0x06E5, 0x06E6, kLetter},           // arabic small waw .. arabic small yeh
  {0x06EE, 0x06EF, kLetter},           // arabic letter dal with inverted v .. arabic letter reh with inverted v
  {0x06FA, 0x06FC, kLetter},           // arabic letter sheen with dot below .. arabic letter ghain with dot below
  {0x06FF, 0x06FF, kLetter},           // arabic letter heh with inverted v
  {0x0710, 0x0710, kLetter},           // syriac letter alaph
  {0x0712, 0x072F, kLetter},           // syriac letter beth .. syriac letter persian dhalath
  {0x074D, 0x07A5, kLetter},           // syriac letter sogdian zhain .. thaana letter waavu
  {0x07B1, 0x07B1, kLetter},           // thaana letter naa
  {0x07CA, 0x07EA, kLetter},           // nko letter a .. nko letter jona ra
  {0x07F4, 0x07F5, kLetter},           // nko high tone apostrophe .. nko low tone apostrophe
  {0x07FA, 0x07FA, kLetter},           // nko lajanyalan
  {0x0800, 0x0815, kLetter},           // samaritan letter alaf .. samaritan letter taaf
  {0x081A, 0x081A, kLetter},           // samaritan modifier letter epenthetic yut
  {0x0824, 0x0824, kLetter},           // samaritan modifier letter short a
  {0x0828, 0x0828, kLetter},           // samaritan modifier letter i
  {0x0840, 0x0858, kLetter},           // mandaic letter halqa .. mandaic letter ain
  {0x0860, 0x086A, kLetter},           // syriac letter malayalam nga .. syriac letter malayalam ssa
  {0x0870, 0x0887, kLetter},           // arabic letter alef with attached fatha .. arabic baseline round dot
  {0x0889, 0x088E, kLetter},           // arabic letter noon with inverted small v .. arabic vertical tail
  {0x08A0, 0x08C9, kLetter},           // arabic letter beh with small v below .. arabic small farsi yeh
  {0x0904, 0x0939, kLetter},           // devanagari letter short a .. devanagari letter ha
  {0x093D, 0x093D, kLetter},           // devanagari sign avagraha
  {0x0950, 0x0950, kLetter},           // devanagari om
  {0x0958, 0x0961, kLetter},           // devanagari letter qa .. devanagari letter vocalic ll
  {0x0971, 0x0980, kLetter},           // devanagari sign high spacing dot .. bengali anji
  {0x0985, 0x098C, kLetter},           // bengali letter a .. bengali letter vocalic l
  {0x098F, 0x0990, kLetter},           // bengali letter e .. bengali letter ai
  {0x0993, 0x09A8, kLetter},           // bengali letter o .. bengali letter na
  {0x09AA, 0x09B0, kLetter},           // bengali letter pa .. bengali letter ra
  {0x09B2, 0x09B2, kLetter},           // bengali letter la
  {0x09B6, 0x09B9, kLetter},           // bengali letter sha .. bengali letter ha
  {0x09BD, 0x09BD, kLetter},           // bengali sign avagraha
  {0x09CE, 0x09CE, kLetter},           // bengali letter khanda ta
  {0x09DC, 0x09DD, kLetter},           // bengali letter rra .. bengali letter rha
  {0x09DF, 0x09E1, kLetter},           // bengali letter yya .. bengali letter vocalic ll
  {0x09F0, 0x09F1, kLetter},           // bengali letter ra with middle diagonal ..
  {0x09FC, 0x09FC, kLetter},           // bengali letter vedic anusvara
  {0x0A05, 0x0A0A, kLetter},           // gurmukhi letter a .. gurmukhi letter uu
  {0x0A0F, 0x0A10, kLetter},           // gurmukhi letter ee .. gurmukhi letter ai
  {0x0A13, 0x0A28, kLetter},           // gurmukhi letter oo .. gurmukhi letter na
  {0x0A2A, 0x0A30, kLetter},           // gurmukhi letter pa .. gurmukhi letter ra
  {0x0A32, 0x0A33, kLetter},           // gurmukhi letter la .. gurmukhi letter lla
  {0x0A35, 0x0A36, kLetter},           // gurmukhi letter va .. gurmukhi letter sha
  {0x0A38, 0x0A39, kLetter},           // gurmukhi letter sa .. gurmukhi letter ha
  {0x0A59, 0x0A5C, kLetter},           // gurmukhi letter khha .. gurmukhi letter rra
  {0x0A5E, 0x0A5E, kLetter},           // gurmukhi letter fa
  {0x0A72, 0x0A74, kLetter},           // gurmukhi iri .. gurmukhi ek onkar
  {0x0A85, 0x0A8D, kLetter},           // gujarati letter a .. gujarati vowel candra e
  {0x0A8F, 0x0A91, kLetter},           // gujarati letter e .. gujarati vowel candra o
  {0x0A93, 0x0AA8, kLetter},           // gujarati letter o .. gujarati letter na
  {0x0AAA, 0x0AB0, kLetter},           // gujarati letter pa .. gujarati letter ra
  {0x0AB2, 0x0AB3, kLetter},           // gujarati letter la .. gujarati letter lla
  {0x0AB5, 0x0AB9, kLetter},           // gujarati letter va .. gujarati letter ha
  {0x0ABD, 0x0ABD, kLetter},           // gujarati sign avagraha
  {0x0AD0, 0x0AD0, kLetter},           // gujarati om
  {0x0AE0, 0x0AE1, kLetter},           // gujarati letter vocalic rr .. gujarati letter vocalic ll
  {0x0AF9, 0x0AF9, kLetter},           // gujarati letter zha
  {0x0B05, 0x0B0C, kLetter},           // oriya letter a .. oriya letter vocalic l
  {0x0B0F, 0x0B10, kLetter},           // oriya letter e .. oriya letter ai
  {0x0B13, 0x0B28, kLetter},           // oriya letter o .. oriya letter na
  {0x0B2A, 0x0B30, kLetter},           // oriya letter pa .. oriya letter ra
  {0x0B32, 0x0B33, kLetter},           // oriya letter la .. oriya letter lla
  {0x0B35, 0x0B39, kLetter},           // oriya letter va .. oriya letter ha
  {0x0B3D, 0x0B3D, kLetter},           // oriya sign avagraha
  {0x0B5C, 0x0B5D, kLetter},           // oriya letter rra .. oriya letter rha
  {0x0B5F, 0x0B61, kLetter},           // oriya letter yya .. oriya letter vocalic ll
  {0x0B71, 0x0B71, kLetter},           // oriya letter wa
  {0x0B83, 0x0B83, kLetter},           // tamil sign visarga
  {0x0B85, 0x0B8A, kLetter},           // tamil letter a .. tamil letter uu
  {0x0B8E, 0x0B90, kLetter},           // tamil letter e .. tamil letter ai
  {0x0B92, 0x0B95, kLetter},           // tamil letter o .. tamil letter ka
  {0x0B99, 0x0B9A, kLetter},           // tamil letter nga .. tamil letter ca
  {0x0B9C, 0x0B9C, kLetter},           // tamil letter ja
  {0x0B9E, 0x0B9F, kLetter},           // tamil letter nya .. tamil letter tta
  {0x0BA3, 0x0BA4, kLetter},           // tamil letter nna .. tamil letter ta
  {0x0BA8, 0x0BAA, kLetter},           // tamil letter na .. tamil letter pa
  {0x0BAE, 0x0BB9, kLetter},           // tamil letter ma .. tamil letter ha
  {0x0BD0, 0x0BD0, kLetter},           // tamil om
  {0x0C05, 0x0C0C, kLetter},           // telugu letter a .. telugu letter vocalic l
  {0x0C0E, 0x0C10, kLetter},           // telugu letter e .. telugu letter ai
  {0x0C12, 0x0C28, kLetter},           // telugu letter o .. telugu letter na
  {0x0C2A, 0x0C39, kLetter},           // telugu letter pa .. telugu letter ha
  {0x0C3D, 0x0C3D, kLetter},           // telugu sign avagraha
  {0x0C58, 0x0C5A, kLetter},           // telugu letter tsa .. telugu letter rrra
  {0x0C5D, 0x0C5D, kLetter},           // telugu letter nakaara pollu
  {0x0C60, 0x0C61, kLetter},           // telugu letter vocalic rr .. telugu letter vocalic ll
  {0x0C80, 0x0C80, kLetter},           // kannada sign spacing candrabindu
  {0x0C85, 0x0C8C, kLetter},           // kannada letter a .. kannada letter vocalic l
  {0x0C8E, 0x0C90, kLetter},           // kannada letter e .. kannada letter ai
  {0x0C92, 0x0CA8, kLetter},           // kannada letter o .. kannada letter na
  {0x0CAA, 0x0CB3, kLetter},           // kannada letter pa .. kannada letter lla
  {0x0CB5, 0x0CB9, kLetter},           // kannada letter va .. kannada letter ha
  {0x0CBD, 0x0CBD, kLetter},           // kannada sign avagraha
  {0x0CDD, 0x0CDE, kLetter},           // kannada letter nakaara pollu .. kannada letter fa
  {0x0CE0, 0x0CE1, kLetter},           // kannada letter vocalic rr .. kannada letter vocalic ll
  {0x0CF1, 0x0CF2, kLetter},           // kannada sign jihvamuliya .. kannada sign upadhmaniya
  {0x0D04, 0x0D0C, kLetter},           // malayalam letter vedic anusvara .. malayalam letter vocalic l
  {0x0D0E, 0x0D10, kLetter},           // malayalam letter e .. malayalam letter ai
  {0x0D12, 0x0D3A, kLetter},           // malayalam letter o .. malayalam letter ttta
  {0x0D3D, 0x0D3D, kLetter},           // malayalam sign avagraha
  {0x0D4E, 0x0D4E, kLetter},           // malayalam letter dot reph
  {0x0D54, 0x0D56, kLetter},           // malayalam letter chillu m .. malayalam letter chillu lll
  {0x0D5F, 0x0D61, kLetter},           // malayalam letter archaic ii .. malayalam letter vocalic ll
  {0x0D7A, 0x0D7F, kLetter},           // malayalam letter chillu nn .. malayalam letter chillu k
  {0x0D85, 0x0D96, kLetter},           // sinhala letter ayanna .. sinhala letter auyanna
  {0x0D9A, 0x0DB1, kLetter},           // sinhala letter alpapraana kayanna .. sinhala letter dantaja nayanna
  {0x0DB3, 0x0DBB, kLetter},           // sinhala letter sanyaka dayanna .. sinhala letter rayanna
  {0x0DBD, 0x0DBD, kLetter},           // sinhala letter dantaja layanna
  {0x0DC0, 0x0DC6, kLetter},           // sinhala letter vayanna .. sinhala letter fayanna
  {0x0E01, 0x0E30, kLetter},           // thai character ko kai .. thai character sara a
  {0x0E32, 0x0E33, kLetter},           // thai character sara aa .. thai character sara am
  {0x0E40, 0x0E46, kLetter},           // thai character sara e .. thai character maiyamok
  {0x0E81, 0x0E82, kLetter},           // lao letter ko .. lao letter kho sung
  {0x0E84, 0x0E84, kLetter},           // lao letter kho tam
  {0x0E86, 0x0E8A, kLetter},           // lao letter pali gha .. lao letter so tam
  {0x0E8C, 0x0EA3, kLetter},           // lao letter pali jha .. lao letter lo ling
  {0x0EA5, 0x0EA5, kLetter},           // lao letter lo loot
  {0x0EA7, 0x0EB0, kLetter},           // lao letter wo .. lao vowel sign a
  {0x0EB2, 0x0EB3, kLetter},           // lao vowel sign aa .. lao vowel sign am
  {0x0EBD, 0x0EBD, kLetter},           // lao semivowel sign nyo
  {0x0EC0, 0x0EC4, kLetter},           // lao vowel sign e .. lao vowel sign ai
  {0x0EC6, 0x0EC6, kLetter},           // lao ko la
  {0x0EDC, 0x0EDF, kLetter},           // lao ho no .. lao letter khmu nyo
  {0x0F00, 0x0F00, kLetter},           // tibetan syllable om
  {0x0F40, 0x0F47, kLetter},           // tibetan letter ka .. tibetan letter ja
  {0x0F49, 0x0F6C, kLetter},           // tibetan letter nya .. tibetan letter rra
  {0x0F88, 0x0F8C, kLetter},           // tibetan sign lce tsa can .. tibetan sign inverted mchu can
  {0x1000, 0x102A, kLetter},           // myanmar letter ka .. myanmar letter au
  {0x103F, 0x103F, kLetter},           // myanmar letter great sa
  {0x1050, 0x1055, kLetter},           // myanmar letter sha .. myanmar letter vocalic ll
  {0x105A, 0x105D, kLetter},           // myanmar letter mon nga .. myanmar letter mon bbe
  {0x1061, 0x1061, kLetter},           // myanmar letter sgaw karen sha
  {0x1065, 0x1066, kLetter},           // myanmar letter western pwo karen tha .. myanmar letter western pwo karen pwa
  {0x106E, 0x1070, kLetter},           // myanmar letter eastern pwo karen nna .. myanmar letter eastern pwo karen ghwa
  {0x1075, 0x1081, kLetter},           // myanmar letter shan ka .. myanmar letter shan ha
  {0x108E, 0x108E, kLetter},           // myanmar letter rumai palaung fa
  {0x10A0, 0x10C5, kUpper},            // georgian capital letter an .. georgian capital letter hoe
  {0x10C7, 0x10C7, kUpper},            // georgian capital letter yn
  {0x10CD, 0x10CD, kUpper},            // georgian capital letter aen
  {0x10D0, 0x10FA, kLower},            // georgian letter an .. georgian letter ain
  {0x10FC, 0x10FC, kLetter},           // modifier letter georgian nar
  {0x10FD, 0x10FF, kLower},            // georgian letter aen .. georgian letter labial sign
  {0x1100, 0x1248, kLetter},           // hangul choseong kiyeok .. ethiopic syllable qwa
  {0x124A, 0x124D, kLetter},           // ethiopic syllable qwi .. ethiopic syllable qwe
  {0x1250, 0x1256, kLetter},           // ethiopic syllable qha .. ethiopic syllable qho
  {0x1258, 0x1258, kLetter},           // ethiopic syllable qhwa
  {0x125A, 0x125D, kLetter},           // ethiopic syllable qhwi .. ethiopic syllable qhwe
  {0x1260, 0x1288, kLetter},           // ethiopic syllable ba .. ethiopic syllable xwa
  {0x128A, 0x128D, kLetter},           // ethiopic syllable xwi .. ethiopic syllable xwe
  {0x1290, 0x12B0, kLetter},           // ethiopic syllable na .. ethiopic syllable kwa
  {0x12B2, 0x12B5, kLetter},           // ethiopic syllable kwi .. ethiopic syllable kwe
  {0x12B8, 0x12BE, kLetter},           // ethiopic syllable kxa .. ethiopic syllable kxo
  {0x12C0, 0x12C0, kLetter},           // ethiopic syllable kxwa
  {0x12C2, 0x12C5, kLetter},           // ethiopic syllable kxwi .. ethiopic syllable kxwe
  {0x12C8, 0x12D6, kLetter},           // ethiopic syllable wa .. ethiopic syllable pharyngeal o
  {0x12D8, 0x1310, kLetter},           // ethiopic syllable za .. ethiopic syllable gwa
  {0x1312, 0x1315, kLetter},           // ethiopic syllable gwi .. ethiopic syllable gwe
  {0x1318, 0x135A, kLetter},           // ethiopic syllable gga .. ethiopic syllable fya
  {0x1380, 0x138F, kLetter},           // ethiopic syllable sebatbeit mwa .. ethiopic syllable pwe
  {0x13A0, 0x13F5, kUpper},            // cherokee letter a .. cherokee letter mv
  {0x13F8, 0x13FD, kLower},            // cherokee small letter ye .. cherokee small letter mv
  {0x1401, 0x166C, kLetter},           // canadian syllabics e .. canadian syllabics carrier ttsa
  {0x166F, 0x167F, kLetter},           // canadian syllabics qai .. canadian syllabics blackfoot w
  {0x1680, 0x1680, kSpace},            // ogham space mark
  {0x1681, 0x169A, kLetter},           // ogham letter beith .. ogham letter peith
  {0x16A0, 0x16EA, kLetter},           // runic letter fehu feoh fe f .. runic letter x
  {0x16F1, 0x16F8, kLetter},           // runic letter k .. runic letter franks casket aesc
  {0x1700, 0x1711, kLetter},           // tagalog letter a .. tagalog letter ha
  {0x171F, 0x1731, kLetter},           // tagalog letter archaic ra .. hanunoo letter ha
  {0x1740, 0x1751, kLetter},           // buhid letter a .. buhid letter ha
  {0x1760, 0x176C, kLetter},           // tagbanwa letter a .. tagbanwa letter ya
  {0x176E, 0x1770, kLetter},           // tagbanwa letter la .. tagbanwa letter sa
  {0x1780, 0x17B3, kLetter},           // khmer letter ka .. khmer independent vowel qau
  {0x17D7, 0x17D7, kLetter},           // khmer sign lek too
  {0x17DC, 0x17DC, kLetter},           // khmer sign avakrahasanya
  {0x1820, 0x1878, kLetter},           // mongolian letter a .. mongolian letter cha with two dots
  {0x1880, 0x1884, kLetter},           // mongolian letter ali gali anusvara one ..
  {0x1887, 0x18A8, kLetter},           // mongolian letter ali gali a .. mongolian letter manchu ali gali bha
  {0x18AA, 0x18AA, kLetter},           // mongolian letter manchu ali gali lha
  {0x18B0, 0x18F5, kLetter},           // canadian syllabics oy .. canadian syllabics carrier dental s
  {0x1900, 0x191E, kLetter},           // limbu vowel-carrier letter .. limbu letter tra
  {0x1950, 0x196D, kLetter},           // tai le letter ka .. tai le letter ai
  {0x1970, 0x1974, kLetter},           // tai le letter tone-2 .. tai le letter tone-6
  {0x1980, 0x19AB, kLetter},           // new tai lue letter high qa .. new tai lue letter low sua
  {0x19B0, 0x19C9, kLetter},           // new tai lue vowel sign vowel shortener .. new tai lue tone mark-2
  {0x1A00, 0x1A16, kLetter},           // buginese letter ka .. buginese letter ha
  {0x1A20, 0x1A54, kLetter},           // tai tham letter high ka .. tai tham letter great sa
  {0x1AA7, 0x1AA7, kLetter},           // tai tham sign mai yamok
  {0x1B05, 0x1B33, kLetter},           // balinese letter akara .. balinese letter ha
  {0x1B45, 0x1B4C, kLetter},           // balinese letter kaf sasak .. balinese letter archaic jnya
  {0x1B83, 0x1BA0, kLetter},           // sundanese letter a .. sundanese letter ha
  {0x1BAE, 0x1BAF, kLetter},           // sundanese letter kha .. sundanese letter sya
  {0x1BBA, 0x1BE5, kLetter},           // sundanese avagraha .. batak letter u
  {0x1C00, 0x1C23, kLetter},           // lepcha letter ka .. lepcha letter a
  {0x1C4D, 0x1C4F, kLetter},           // lepcha letter tta .. lepcha letter dda
  {0x1C5A, 0x1C7D, kLetter},           // ol chiki letter la .. ol chiki ahad
  {0x1C80, 0x1C88, kLower},            // cyrillic small letter rounded ve .. cyrillic small letter unblended uk
  {0x1C90, 0x1CBA, kUpper},            // georgian mtavruli capital letter an .. georgian mtavruli capital letter ain
  {0x1CBD, 0x1CBF, kUpper},            // georgian mtavruli capital letter aen ..
  {0x1CE9, 0x1CEC, kLetter},           // vedic sign anusvara antargomukha .. vedic sign anusvara vamagomukha with tail
  {0x1CEE, 0x1CF3, kLetter},           // vedic sign hexiform long anusvara .. vedic sign rotated ardhavisarga
  {0x1CF5, 0x1CF6, kLetter},           // vedic sign jihvamuliya .. vedic sign upadhmaniya
  {0x1CFA, 0x1CFA, kLetter},           // vedic sign double anusvara antargomukha
  {0x1D00, 0x1D2B, kLower},            // latin letter small capital a .. cyrillic letter small capital el
  {0x1D2C, 0x1D6A, kLetter},           // modifier letter capital a .. greek subscript small letter chi
  {0x1D6B, 0x1D77, kLower},            // latin small letter ue .. latin small letter turned g
  {0x1D78, 0x1D78, kLetter},           // modifier letter cyrillic en
  {0x1D79, 0x1D9A, kLower},            // latin small letter insular g .. latin small letter ezh with retroflex hook
  {0x1D9B, 0x1DBF, kLetter},           // modifier letter small turned alpha .. modifier letter small theta
  {0x1E00, 0x1E95, kUpperLowerPairs},  // latin capital letter a with ring below .. latin small letter z with line below
  {0x1E96, 0x1E9D, kLower},            // latin small letter h with line below ..
  {0x1E9E, 0x1EFF, kUpperLowerPairs},  // latin capital letter sharp s .. latin small letter y with loop
  {0x1F00, 0x1F07, kLower},            // greek small letter alpha with psili ..
  {0x1F08, 0x1F0F, kUpper},            // greek capital letter alpha with psili ..
  {0x1F10, 0x1F15, kLower},            // greek small letter epsilon with psili ..
  {0x1F18, 0x1F1D, kUpper},            // greek capital letter epsilon with psili ..
  {0x1F20, 0x1F27, kLower},            // greek small letter eta with psili ..
  {0x1F28, 0x1F2F, kUpper},            // greek capital letter eta with psili ..
  {0x1F30, 0x1F37, kLower},            // greek small letter iota with psili ..
  {0x1F38, 0x1F3F, kUpper},            // greek capital letter iota with psili ..
  {0x1F40, 0x1F45, kLower},            // greek small letter omicron with psili ..
  {0x1F48, 0x1F4D, kUpper},            // greek capital letter omicron with psili ..
  {0x1F50, 0x1F57, kLower},            // greek small letter upsilon with psili ..
  {0x1F59, 0x1F59, kUpper},            // greek capital letter upsilon with dasia
  {0x1F5B, 0x1F5B, kUpper},            // greek capital letter upsilon with dasia and varia
  {0x1F5D, 0x1F5D, kUpper},            // greek capital letter upsilon with dasia and oxia
  {0x1F5F, 0x1F5F, kUpper},            // greek capital letter upsilon with dasia and perispomeni
  {0x1F60, 0x1F67, kLower},            // greek small letter omega with psili ..
  {0x1F68, 0x1F6F, kUpper},            // greek capital letter omega with psili ..
  {0x1F70, 0x1F7D, kLower},            // greek small letter alpha with varia .. greek small letter omega with oxia
  {0x1F80, 0x1F87, kLower},            // greek small letter alpha with psili and ypogegrammeni ..
  {0x1F88, 0x1F8F, kLetter},           // greek capital letter alpha with psili and prosgegrammeni ..
  {0x1F90, 0x1F97, kLower},            // greek small letter eta with psili and ypogegrammeni ..
  {0x1F98, 0x1F9F, kLetter},           // greek capital letter eta with psili and prosgegrammeni ..
  {0x1FA0, 0x1FA7, kLower},            // greek small letter omega with psili and ypogegrammeni ..
  {0x1FA8, 0x1FAF, kLetter},           // greek capital letter omega with psili and prosgegrammeni ..
  {0x1FB0, 0x1FB4, kLower},            // greek small letter alpha with vrachy ..
  {0x1FB6, 0x1FB7, kLower},            // greek small letter alpha with perispomeni ..
  {0x1FB8, 0x1FBB, kUpper},            // greek capital letter alpha with vrachy .. greek capital letter alpha with oxia
  {0x1FBC, 0x1FBC, kLetter},           // greek capital letter alpha with prosgegrammeni
  {0x1FBE, 0x1FBE, kLower},            // greek prosgegrammeni
  {0x1FC2, 0x1FC4, kLower},            // greek small letter eta with varia and ypogegrammeni ..
  {0x1FC6, 0x1FC7, kLower},            // greek small letter eta with perispomeni ..
  {0x1FC8, 0x1FCB, kUpper},            // greek capital letter epsilon with varia .. greek capital letter eta with oxia
  {0x1FCC, 0x1FCC, kLetter},           // greek capital letter eta with prosgegrammeni
  {0x1FD0, 0x1FD3, kLower},            // greek small letter iota with vrachy ..
  {0x1FD6, 0x1FD7, kLower},            // greek small letter iota with perispomeni ..
  {0x1FD8, 0x1FDB, kUpper},            // greek capital letter iota with vrachy .. greek capital letter iota with oxia
  {0x1FE0, 0x1FE7, kLower},            // greek small letter upsilon with vrachy ..
  {0x1FE8, 0x1FEC, kUpper},            // greek capital letter upsilon with vrachy ..
  {0x1FF2, 0x1FF4, kLower},            // greek small letter omega with varia and ypogegrammeni ..
  {0x1FF6, 0x1FF7, kLower},            // greek small letter omega with perispomeni ..
  {0x1FF8, 0x1FFB, kUpper},            // greek capital letter omicron with varia ..
  {0x1FFC, 0x1FFC, kLetter},           // greek capital letter omega with prosgegrammeni
  {0x2000, 0x200A, kSpace},            // en quad .. hair space
  {0x2028, 0x2029, kSpace},            // line separator .. paragraph separator
  {0x202F, 0x202F, kSpace},            // narrow no-break space
  {0x205F, 0x205F, kSpace},            // medium mathematical space
  {0x2071, 0x2071, kLetter},           // superscript latin small letter i
  {0x207F, 0x207F, kLetter},           // superscript latin small letter n
  {0x2090, 0x209C, kLetter},           // latin subscript small letter a .. latin subscript small letter t
  {0x2102, 0x2102, kUpper},            // double-struck capital c
  {0x2107, 0x2107, kUpper},            // euler constant
  {0x210A, 0x210A, kLower},            // script small g
  {0x210B, 0x210D, kUpper},            // script capital h .. double-struck capital h
  {0x210E, 0x210F, kLower},            // planck constant .. planck constant over two pi
  {0x2110, 0x2112, kUpper},            // script capital i .. script capital l
  {0x2113, 0x2113, kLower},            // script small l
  {0x2115, 0x2115, kUpper},            // double-struck capital n
  {0x2119, 0x211D, kUpper},            // double-struck capital p .. double-struck capital r
  {0x2124, 0x2124, kUpper},            // double-struck capital z
  {0x2126, 0x2126, kUpper},            // ohm sign
  {0x2128, 0x2128, kUpper},            // black-letter capital z
  {0x212A, 0x212D, kUpper},            // kelvin sign .. black-letter capital c
  {0x212F, 0x212F, kLower},            // script small e
  {0x2130, 0x2133, kUpper},            // script capital e .. script capital m
  {0x2134, 0x2134, kLower},            // script small o
  {0x2135, 0x2138, kLetter},           // alef symbol .. dalet symbol
  {0x2139, 0x2139, kLower},            // information source
  {0x213C, 0x213D, kLower},            // double-struck small pi .. double-struck small gamma
  {0x213E, 0x213F, kUpper},            // double-struck capital gamma .. double-struck capital pi
  {0x2145, 0x2145, kUpper},            // double-struck italic capital d
  {0x2146, 0x2149, kLower},            // double-struck italic small d .. double-struck italic small j
  {0x214E, 0x214E, kLower},            // turned small f
  {0x2183, 0x2183, kUpper},            // roman numeral reversed one hundred
  {0x2184, 0x2184, kLower},            // latin small letter reversed c
  {0x2C00, 0x2C2F, kUpper},            // glagolitic capital letter azu .. glagolitic capital letter caudate chrivi
  {0x2C30, 0x2C5F, kLower},            // glagolitic small letter azu .. glagolitic small letter caudate chrivi
  {0x2C60, 0x2C60, kUpper},            // latin capital letter l with double bar
  {0x2C61, 0x2C61, kLower},            // latin small letter l with double bar
  {0x2C62, 0x2C64, kUpper},            // latin capital letter l with middle tilde .. latin capital letter r with tail
  {0x2C65, 0x2C66, kLower},            // latin small letter a with stroke .. latin small letter t with diagonal stroke
  {0x2C67, 0x2C6D, kUpperLowerPairs},  // latin capital letter h with descender .. latin capital letter alpha
  {0x2C6E, 0x2C70, kUpper},            // latin capital letter m with hook .. latin capital letter turned alpha
  {0x2C71, 0x2C71, kLower},            // latin small letter v with right hook
  {0x2C72, 0x2C72, kUpper},            // latin capital letter w with hook
  {0x2C73, 0x2C74, kLower},            // latin small letter w with hook .. latin small letter v with curl
  {0x2C75, 0x2C75, kUpper},            // latin capital letter half h
  {0x2C76, 0x2C7B, kLower},            // latin small letter half h .. latin letter small capital turned e
  {0x2C7C, 0x2C7D, kLetter},           // latin subscript small letter j .. modifier letter capital v
  {0x2C7E, 0x2C80, kUpper},            // latin capital letter s with swash tail .. coptic capital letter alfa
  {0x2C81, 0x2CE3, kLowerUpperPairs},  // coptic small letter alfa .. coptic small letter old nubian wau
  {0x2CE4, 0x2CE4, kLower},            // coptic symbol kai
  {0x2CEB, 0x2CEE, kUpperLowerPairs},  // coptic capital letter cryptogrammic shei ..
  {0x2CF2, 0x2CF2, kUpper},            // coptic capital letter bohairic khei
  {0x2CF3, 0x2CF3, kLower},            // coptic small letter bohairic khei
  {0x2D00, 0x2D25, kLower},            // georgian small letter an .. georgian small letter hoe
  {0x2D27, 0x2D27, kLower},            // georgian small letter yn
  {0x2D2D, 0x2D2D, kLower},            // georgian small letter aen
  {0x2D30, 0x2D67, kLetter},           // tifinagh letter ya .. tifinagh letter yo
  {0x2D6F, 0x2D6F, kLetter},           // tifinagh modifier letter labialization mark
  {0x2D80, 0x2D96, kLetter},           // ethiopic syllable loa .. ethiopic syllable ggwe
  {0x2DA0, 0x2DA6, kLetter},           // ethiopic syllable ssa .. ethiopic syllable sso
  {0x2DA8, 0x2DAE, kLetter},           // ethiopic syllable cca .. ethiopic syllable cco
  {0x2DB0, 0x2DB6, kLetter},           // ethiopic syllable zza .. ethiopic syllable zzo
  {0x2DB8, 0x2DBE, kLetter},           // ethiopic syllable ccha .. ethiopic syllable ccho
  {0x2DC0, 0x2DC6, kLetter},           // ethiopic syllable qya .. ethiopic syllable qyo
  {0x2DC8, 0x2DCE, kLetter},           // ethiopic syllable kya .. ethiopic syllable kyo
  {0x2DD0, 0x2DD6, kLetter},           // ethiopic syllable xya .. ethiopic syllable xyo
  {0x2DD8, 0x2DDE, kLetter},           // ethiopic syllable gya .. ethiopic syllable gyo
  {0x2E2F, 0x2E2F, kLetter},           // vertical tilde
  {0x3000, 0x3000, kSpace},            // ideographic space
  {0x3005, 0x3006, kLetter},           // ideographic iteration mark .. ideographic closing mark
  {0x3031, 0x3035, kLetter},           // vertical kana repeat mark .. vertical kana repeat mark lower half
  {0x303B, 0x303C, kLetter},           // vertical ideographic iteration mark .. masu mark
  {0x3041, 0x3096, kLetter},           // hiragana letter small a .. hiragana letter small ke
  {0x309D, 0x309F, kLetter},           // hiragana iteration mark .. hiragana digraph yori
  {0x30A1, 0x30FA, kLetter},           // katakana letter small a .. katakana letter vo
  {0x30FC, 0x30FF, kLetter},           // katakana-hiragana prolonged sound mark .. katakana digraph koto
  {0x3105, 0x312F, kLetter},           // bopomofo letter b .. bopomofo letter nn
  {0x3131, 0x318E, kLetter},           // hangul letter kiyeok .. hangul letter araeae
  {0x31A0, 0x31BF, kLetter},           // bopomofo letter bu .. bopomofo letter ah
  {0x31F0, 0x31FF, kLetter},           // katakana letter small ku .. katakana letter small ro
  {0x3400, 0x4DBF, kLetter},           // cjk unified ideograph-3400 .. cjk unified ideograph-4dbf
  {0x4E00, 0xA48C, kLetter},           // cjk unified ideograph-4e00 .. yi syllable yyr
  {0xA4D0, 0xA4FD, kLetter},           // lisu letter ba .. lisu letter tone mya jeu
  {0xA500, 0xA60C, kLetter},           // vai syllable ee .. vai syllable lengthener
  {0xA610, 0xA61F, kLetter},           // vai syllable ndole fa .. vai symbol jong
  {0xA62A, 0xA62B, kLetter},           // vai syllable ndole ma .. vai syllable ndole do
  {0xA640, 0xA66D, kUpperLowerPairs},  // cyrillic capital letter zemlya .. cyrillic small letter double monocular o
  {0xA66E, 0xA66E, kLetter},           // cyrillic letter multiocular o
  {0xA67F, 0xA67F, kLetter},           // cyrillic payerok
  {0xA680, 0xA69B, kUpperLowerPairs},  // cyrillic capital letter dwe .. cyrillic small letter crossed o
  {0xA69C, 0xA69D, kLetter},           // modifier letter cyrillic hard sign .. modifier letter cyrillic soft sign
  {0xA6A0, 0xA6E5, kLetter},           // bamum letter a .. bamum letter ki
  {0xA717, 0xA71F, kLetter},           // modifier letter dot vertical bar ..
  {0xA722, 0xA72F, kUpperLowerPairs},  // latin capital letter egyptological alef ..
  {0xA730, 0xA731, kLower},            // latin letter small capital f .. latin letter small capital s
  {0xA732, 0xA76F, kUpperLowerPairs},  // latin capital letter aa .. latin small letter con
  {0xA770, 0xA770, kLetter},           // modifier letter us
  {0xA771, 0xA778, kLower},            // latin small letter dum .. latin small letter um
  {0xA779, 0xA77D, kUpperLowerPairs},  // latin capital letter insular d .. latin capital letter insular g
  {0xA77E, 0xA787, kUpperLowerPairs},  // latin capital letter turned insular g .. latin small letter insular t
  {0xA788, 0xA788, kLetter},           // modifier letter low circumflex accent
  {0xA78B, 0xA78E, kUpperLowerPairs},  // latin capital letter saltillo ..
  {0xA78F, 0xA78F, kLetter},           // latin letter sinological dot
  {0xA790, 0xA793, kUpperLowerPairs},  // latin capital letter n with descender .. latin small letter c with bar
  {0xA794, 0xA795, kLower},            // latin small letter c with palatal hook ..
  {0xA796, 0xA7AA, kUpperLowerPairs},  // latin capital letter b with flourish .. latin capital letter h with hook
  {0xA7AB, 0xA7AE, kUpper},            // latin capital letter reversed open e .. latin capital letter small capital i
  {0xA7AF, 0xA7AF, kLower},            // latin letter small capital q
  {0xA7B0, 0xA7B4, kUpper},            // latin capital letter turned k .. latin capital letter beta
  {0xA7B5, 0xA7C4, kLowerUpperPairs},  // latin small letter beta .. latin capital letter c with palatal hook
  {0xA7C5, 0xA7C7, kUpper},            // latin capital letter s with hook ..
  {0xA7C8, 0xA7C8, kLower},            // latin small letter d with short stroke overlay
  {0xA7C9, 0xA7C9, kUpper},            // latin capital letter s with short stroke overlay
  {0xA7CA, 0xA7CA, kLower},            // latin small letter s with short stroke overlay
  {0xA7D0, 0xA7D0, kUpper},            // latin capital letter closed insular g
  {0xA7D1, 0xA7D1, kLower},            // latin small letter closed insular g
  {0xA7D3, 0xA7D3, kLower},            // latin small letter double thorn
  {0xA7D5, 0xA7D9, kLowerUpperPairs},  // latin small letter double wynn .. latin small letter sigmoid s
  {0xA7F2, 0xA7F4, kLetter},           // modifier letter capital c .. modifier letter capital q
  {0xA7F5, 0xA7F5, kUpper},            // latin capital letter reversed half h
  {0xA7F6, 0xA7F6, kLower},            // latin small letter reversed half h
  {0xA7F7, 0xA7F9, kLetter},           // latin epigraphic letter sideways i .. modifier letter small ligature oe
  {0xA7FA, 0xA7FA, kLower},            // latin letter small capital turned m
  {0xA7FB, 0xA801, kLetter},           // latin epigraphic letter reversed f .. syloti nagri letter i
  {0xA803, 0xA805, kLetter},           // syloti nagri letter u .. syloti nagri letter o
  {0xA807, 0xA80A, kLetter},           // syloti nagri letter ko .. syloti nagri letter gho
  {0xA80C, 0xA822, kLetter},           // syloti nagri letter co .. syloti nagri letter ho
  {0xA840, 0xA873, kLetter},           // phags-pa letter ka .. phags-pa letter candrabindu
  {0xA882, 0xA8B3, kLetter},           // saurashtra letter a .. saurashtra letter lla
  {0xA8F2, 0xA8F7, kLetter},           // devanagari sign spacing candrabindu .. devanagari sign candrabindu avagraha
  {0xA8FB, 0xA8FB, kLetter},           // devanagari headstroke
  {0xA8FD, 0xA8FE, kLetter},           // devanagari jain om .. devanagari letter ay
  {0xA90A, 0xA925, kLetter},           // kayah li letter ka .. kayah li letter oo
  {0xA930, 0xA946, kLetter},           // rejang letter ka .. rejang letter a
  {0xA960, 0xA97C, kLetter},           // hangul choseong tikeut-mieum .. hangul choseong ssangyeorinhieuh
  {0xA984, 0xA9B2, kLetter},           // javanese letter a .. javanese letter ha
  {0xA9CF, 0xA9CF, kLetter},           // javanese pangrangkep
  {0xA9E0, 0xA9E4, kLetter},           // myanmar letter shan gha .. myanmar letter shan bha
  {0xA9E6, 0xA9EF, kLetter},           // myanmar modifier letter shan reduplication .. myanmar letter tai laing nna
  {0xA9FA, 0xA9FE, kLetter},           // myanmar letter tai laing lla .. myanmar letter tai laing bha
  {0xAA00, 0xAA28, kLetter},           // cham letter a .. cham letter ha
  {0xAA40, 0xAA42, kLetter},           // cham letter final k .. cham letter final ng
  {0xAA44, 0xAA4B, kLetter},           // cham letter final ch .. cham letter final ss
  {0xAA60, 0xAA76, kLetter},           // myanmar letter khamti ga .. myanmar logogram khamti hm
  {0xAA7A, 0xAA7A, kLetter},           // myanmar letter aiton ra
  {0xAA7E, 0xAAAF, kLetter},           // myanmar letter shwe palaung cha .. tai viet letter high o
  {0xAAB1, 0xAAB1, kLetter},           // tai viet vowel aa
  {0xAAB5, 0xAAB6, kLetter},           // tai viet vowel e .. tai viet vowel o
  {0xAAB9, 0xAABD, kLetter},           // tai viet vowel uea .. tai viet vowel an
  {0xAAC0, 0xAAC0, kLetter},           // tai viet tone mai nueng
  {0xAAC2, 0xAAC2, kLetter},           // tai viet tone mai song
  {0xAADB, 0xAADD, kLetter},           // tai viet symbol kon .. tai viet symbol sam
  {0xAAE0, 0xAAEA, kLetter},           // meetei mayek letter e .. meetei mayek letter ssa
  {0xAAF2, 0xAAF4, kLetter},           // meetei mayek anji .. meetei mayek word repetition mark
  {0xAB01, 0xAB06, kLetter},           // ethiopic syllable tthu .. ethiopic syllable ttho
  {0xAB09, 0xAB0E, kLetter},           // ethiopic syllable ddhu .. ethiopic syllable ddho
  {0xAB11, 0xAB16, kLetter},           // ethiopic syllable dzu .. ethiopic syllable dzo
  {0xAB20, 0xAB26, kLetter},           // ethiopic syllable cchha .. ethiopic syllable cchho
  {0xAB28, 0xAB2E, kLetter},           // ethiopic syllable bba .. ethiopic syllable bbo
  {0xAB30, 0xAB5A, kLower},            // latin small letter barred alpha .. latin small letter y with short right leg
  {0xAB5C, 0xAB5F, kLetter},           // modifier letter small heng .. modifier letter small u with left hook
  {0xAB60, 0xAB68, kLower},            // latin small letter sakha yat .. latin small letter turned r with middle tilde
  {0xAB69, 0xAB69, kLetter},           // modifier letter small turned w
  {0xAB70, 0xABBF, kLower},            // cherokee small letter a .. cherokee small letter ya
  {0xABC0, 0xABE2, kLetter},           // meetei mayek letter kok .. meetei mayek letter i lonsum
  {0xAC00, 0xD7A3, kLetter},           // hangul syllable ga .. hangul syllable hih
  {0xD7B0, 0xD7C6, kLetter},           // hangul jungseong o-yeo .. hangul jungseong araea-e
  {0xD7CB, 0xD7FB, kLetter},           // hangul jongseong nieun-rieul .. hangul jongseong phieuph-thieuth
  {0xF900, 0xFA6D, kLetter},           // cjk compatibility ideograph-f900 .. cjk compatibility ideograph-fa6d
  {0xFA70, 0xFAD9, kLetter},           // cjk compatibility ideograph-fa70 .. cjk compatibility ideograph-fad9
  {0xFB00, 0xFB06, kLower},            // latin small ligature ff .. latin small ligature st
  {0xFB13, 0xFB17, kLower},            // armenian small ligature men now .. armenian small ligature men xeh
  {0xFB1D, 0xFB1D, kLetter},           // hebrew letter yod with hiriq
  {0xFB1F, 0xFB28, kLetter},           // hebrew ligature yiddish yod yod patah .. hebrew letter wide tav
  {0xFB2A, 0xFB36, kLetter},           // hebrew letter shin with shin dot .. hebrew letter zayin with dagesh
  {0xFB38, 0xFB3C, kLetter},           // hebrew letter tet with dagesh .. hebrew letter lamed with dagesh
  {0xFB3E, 0xFB3E, kLetter},           // hebrew letter mem with dagesh
  {0xFB40, 0xFB41, kLetter},           // hebrew letter nun with dagesh .. hebrew letter samekh with dagesh
  {0xFB43, 0xFB44, kLetter},           // hebrew letter final pe with dagesh .. hebrew letter pe with dagesh
  {0xFB46, 0xFBB1, kLetter},           // hebrew letter tsadi with dagesh ..
  {0xFBD3, 0xFD3D, kLetter},           // arabic letter ng isolated form ..
  {0xFD50, 0xFD8F, kLetter},           // arabic ligature teh with jeem with meem initial form ..
  {0xFD92, 0xFDC7, kLetter},           // arabic ligature meem with jeem with khah initial form ..
  {0xFDF0, 0xFDFB, kLetter},           // arabic ligature salla used as koranic stop sign isolated form ..
  {0xFE70, 0xFE74, kLetter},           // arabic fathatan isolated form .. arabic kasratan isolated form
  {0xFE76, 0xFEFC, kLetter},           // arabic fatha isolated form .. arabic ligature lam with alef final form
  {0xFF21, 0xFF3A, kUpper},            // fullwidth latin capital letter a .. fullwidth latin capital letter z
  {0xFF41, 0xFF5A, kLower},            // fullwidth latin small letter a .. fullwidth latin small letter z
  {0xFF66, 0xFFBE, kLetter},           // halfwidth katakana letter wo .. halfwidth hangul letter hieuh
  {0xFFC2, 0xFFC7, kLetter},           // halfwidth hangul letter a .. halfwidth hangul letter e
  {0xFFCA, 0xFFCF, kLetter},           // halfwidth hangul letter yeo .. halfwidth hangul letter oe
  {0xFFD2, 0xFFD7, kLetter},           // halfwidth hangul letter yo .. halfwidth hangul letter yu
  {0xFFDA, 0xFFDC, kLetter},           // halfwidth hangul letter eu .. halfwidth hangul letter i
};
static_assert(std::size(kUnitRanges) == 559, "kUnitRanges rows");

// The lookup below relies on ascending, non-overlapping runs above ASCII.
constexpr bool UnitRangesAscending() {
  for (std::size_t i = 0; i < std::size(kUnitRanges); ++i) {
    if (kUnitRanges[i].first < 0x80 || kUnitRanges[i].first > kUnitRanges[i].last) return false;
    if (i > 0 && kUnitRanges[i - 1].last >= kUnitRanges[i].first) return false;
  }
  return true;
}
static_assert(UnitRangesAscending(), "kUnitRanges must ascend without overlaps");

// Class bits of one character.
constexpr unsigned kClassSpace = 0x1;
constexpr unsigned kClassUpper = 0x2;
constexpr unsigned kClassLower = 0x4;
constexpr unsigned kClassLetter = 0x8;

// The C locale's classes: only ASCII characters belong to any.
constexpr unsigned AsciiClass(unsigned c) {
  if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return kClassSpace;
  if (c >= 'A' && c <= 'Z') return kClassUpper | kClassLetter;
  if (c >= 'a' && c <= 'z') return kClassLower | kClassLetter;
  return 0;
}

unsigned CharClass(YAChar value) { return AsciiClass(static_cast<unsigned char>(value)); }

unsigned WideClass(YWChar value) {
  if (value < 0x80) return AsciiClass(value);
  std::size_t lo = 0;
  std::size_t hi = std::size(kUnitRanges);
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (kUnitRanges[mid].last < value) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo == std::size(kUnitRanges) || value < kUnitRanges[lo].first) return 0;
  const UnitRange& range = kUnitRanges[lo];
  bool even = ((value - range.first) & 1) == 0;
  switch (range.kind) {
    case kSpace:
      return kClassSpace;
    case kUpper:
      return kClassUpper | kClassLetter;
    case kLower:
      return kClassLower | kClassLetter;
    case kLetter:
      return kClassLetter;
    case kUpperLowerPairs:
      return (even ? kClassUpper : kClassLower) | kClassLetter;
    case kLowerUpperPairs:
      return (even ? kClassLower : kClassUpper) | kClassLetter;
  }
  return 0;
}

// Digit characters and values; the same rule for chars and UTF-16 units.
constexpr char kLowerDigits[] = "0123456789abcdef";
constexpr char kUpperDigits[] = "0123456789ABCDEF";

constexpr char DigitChar(YInt32 value, YInt32 radix, bool lowerCase) {
  if (value < 0 || value >= radix) return 0;
  return lowerCase ? kLowerDigits[value] : kUpperDigits[value];
}

constexpr YInt32 DigitValue(unsigned c, YInt32 radix) {
  YInt32 value = -1;
  if (c >= '0' && c <= '9') {
    value = static_cast<YInt32>(c - '0');
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<YInt32>(c - 'A' + 10);
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<YInt32>(c - 'a' + 10);
  }
  return value < radix ? value : -1;
}

constexpr unsigned CharUnit(YAChar value) { return static_cast<unsigned char>(value); }

// ASCII case mapping of a unit value.
constexpr unsigned ToLowerUnit(unsigned c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
constexpr unsigned ToUpperUnit(unsigned c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; }

YBoolean Has(unsigned classes, unsigned bit) { return (classes & bit) != 0 ? Y_TRUE : Y_FALSE; }
YBoolean Truth(bool value) { return value ? Y_TRUE : Y_FALSE; }

}  // namespace

extern "C" YAChar YACharFromDigit(YInt32 value) noexcept { return DigitChar(value, 10, false); }
extern "C" YAChar YACharFromHexDigit(YInt32 value, YBoolean lowerCase) noexcept {
  return DigitChar(value, 16, lowerCase != 0);
}
extern "C" YAChar YACharFromOctDigit(YInt32 value) noexcept { return DigitChar(value, 8, false); }
extern "C" YAChar YACharFromBinDigit(YInt32 value) noexcept { return DigitChar(value, 2, false); }
extern "C" YWChar YWCharFromDigit(YInt32 value) noexcept { return static_cast<YWChar>(DigitChar(value, 10, false)); }
extern "C" YWChar YWCharFromHexDigit(YInt32 value, YBoolean lowerCase) noexcept {
  return static_cast<YWChar>(DigitChar(value, 16, lowerCase != 0));
}
extern "C" YWChar YWCharFromOctDigit(YInt32 value) noexcept { return static_cast<YWChar>(DigitChar(value, 8, false)); }
extern "C" YWChar YWCharFromBinDigit(YInt32 value) noexcept { return static_cast<YWChar>(DigitChar(value, 2, false)); }

extern "C" YBoolean YACharIsWhiteSpace(YAChar value) noexcept { return Has(CharClass(value), kClassSpace); }
extern "C" YBoolean YACharIsAscii(YAChar value) noexcept { return Truth(CharUnit(value) < 0x80); }
extern "C" YBoolean YACharIsLetter(YAChar value) noexcept { return Has(CharClass(value), kClassLetter); }
extern "C" YBoolean YACharIsLower(YAChar value) noexcept { return Has(CharClass(value), kClassLower); }
extern "C" YBoolean YACharIsUpper(YAChar value) noexcept { return Has(CharClass(value), kClassUpper); }
extern "C" YBoolean YACharIsDigit(YAChar value) noexcept { return Truth(DigitValue(CharUnit(value), 10) >= 0); }
extern "C" YBoolean YACharIsHexDigit(YAChar value) noexcept { return Truth(DigitValue(CharUnit(value), 16) >= 0); }
extern "C" YBoolean YACharIsOctDigit(YAChar value) noexcept { return Truth(DigitValue(CharUnit(value), 8) >= 0); }
extern "C" YBoolean YACharIsBinDigit(YAChar value) noexcept { return Truth(DigitValue(CharUnit(value), 2) >= 0); }
extern "C" YBoolean YWCharIsWhiteSpace(YWChar value) noexcept { return Has(WideClass(value), kClassSpace); }
extern "C" YBoolean YWCharIsAscii(YWChar value) noexcept { return Truth(value < 0x80); }
extern "C" YBoolean YWCharIsLetter(YWChar value) noexcept { return Has(WideClass(value), kClassLetter); }
extern "C" YBoolean YWCharIsLower(YWChar value) noexcept { return Has(WideClass(value), kClassLower); }
extern "C" YBoolean YWCharIsUpper(YWChar value) noexcept { return Has(WideClass(value), kClassUpper); }
extern "C" YBoolean YWCharIsDigit(YWChar value) noexcept { return Truth(DigitValue(value, 10) >= 0); }
extern "C" YBoolean YWCharIsHexDigit(YWChar value) noexcept { return Truth(DigitValue(value, 16) >= 0); }
extern "C" YBoolean YWCharIsOctDigit(YWChar value) noexcept { return Truth(DigitValue(value, 8) >= 0); }
extern "C" YBoolean YWCharIsBinDigit(YWChar value) noexcept { return Truth(DigitValue(value, 2) >= 0); }

extern "C" YAChar YACharToLower(YAChar value) noexcept {
  return static_cast<YAChar>(ToLowerUnit(CharUnit(value)));
}
extern "C" YAChar YACharToUpper(YAChar value) noexcept {
  return static_cast<YAChar>(ToUpperUnit(CharUnit(value)));
}
extern "C" YWChar YWCharToLower(YWChar value) noexcept { return static_cast<YWChar>(ToLowerUnit(value)); }
extern "C" YWChar YWCharToUpper(YWChar value) noexcept { return static_cast<YWChar>(ToUpperUnit(value)); }

extern "C" YInt32 YACharGetDigitValue(YAChar value) noexcept { return DigitValue(CharUnit(value), 10); }
extern "C" YInt32 YACharGetHexDigitValue(YAChar value) noexcept { return DigitValue(CharUnit(value), 16); }
extern "C" YInt32 YACharGetOctDigitValue(YAChar value) noexcept { return DigitValue(CharUnit(value), 8); }
extern "C" YInt32 YACharGetBinDigitValue(YAChar value) noexcept { return DigitValue(CharUnit(value), 2); }
extern "C" YInt32 YWCharGetDigitValue(YWChar value) noexcept { return DigitValue(value, 10); }
extern "C" YInt32 YWCharGetHexDigitValue(YWChar value) noexcept { return DigitValue(value, 16); }
extern "C" YInt32 YWCharGetOctDigitValue(YWChar value) noexcept { return DigitValue(value, 8); }
extern "C" YInt32 YWCharGetBinDigitValue(YWChar value) noexcept { return DigitValue(value, 2); }
