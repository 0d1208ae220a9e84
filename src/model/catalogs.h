// Language catalogs beside the designer and the choice of one at start-up.
#pragma once

#include <string>
#include <vector>

// The language of a catalog file name: "Language_Deutsch.catalog" gives
// "Deutsch". Every other name gives "": the designer loads a language from
// "Language_" + name + ".catalog" only, so a file named otherwise could be
// offered but never loaded.
std::string CatalogLanguageName(const std::string& fileName);

// The languages of the catalog files (plain files) in `directory`, sorted
// ascending; empty when the directory cannot be listed.
std::vector<std::string> CatalogLanguages(const std::string& directory);

// The catalog file of a language in `directory` (ending in "/").
std::string CatalogFile(const std::string& directory, const std::string& language);

// The language to load at start-up, "" for the built-in English texts.
// With a preferences file that has the key VL_Language (group VL_General),
// the catalog of exactly that name wins, and no catalog when there is none
// of that name. Without the key, the first catalog (in sorted order) whose
// name occurs anywhere in the file's lines is taken. Without a preferences
// file nothing is picked here: the first-start chooser asks.
std::string PickStartupLanguage(const std::string& directory, const std::string& preferencesFile);
