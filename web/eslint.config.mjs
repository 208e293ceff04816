// ESLint's rules for the page, its host, tests and benchmarks: the
// recommended set, with each file's globals. The packages come from the
// web build's npm folder (TORMAL_NPM_DIR), as tools/check_style.sh runs it.
import {createRequire} from 'node:module';
import {join} from 'node:path';

const require = createRequire(join(process.env.TORMAL_NPM_DIR, 'package.json'));
const js = require('@eslint/js');
const globals = require('globals');

const everywhere = {...globals.browser, ...globals.node};

export default [
  js.configs.recommended,
  {
    // The page's scripts share one global scope: they are joined into one
    // (page-bundle.js), which loads tormal.js.
    files: ['page/*.js'],
    ignores: ['page/*_test.js', 'page/fake_dom.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...everywhere,
        ColourSplitter: 'readonly',
        dashedPieces: 'readonly',
        keyAction: 'readonly',
        LineDiscipline: 'readonly',
        FontFit: 'readonly',
        OpeningSkip: 'readonly',
        Scrollback: 'readonly',
        PageTexts: 'readonly',
        ScreenView: 'readonly',
        AnswerField: 'readonly',
        Pause: 'readonly',
        messageTask: 'readonly',
        startSession: 'readonly',
        loadGame: 'readonly',
        OfflineWorker: 'readonly',
        runTormal: 'readonly',
        inputQueue: 'readonly',
      },
    },
  },
  {
    // Put after the program by emscripten (runner.js, then node_io.js),
    // where Module is the program's own; what they define is for the page
    // and for each other.
    files: ['host/*.js'],
    ignores: ['host/*_test.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {...everywhere, Module: 'writable', createTormal: 'readonly'},
    },
    rules: {
      'no-unused-vars': [
        'error',
        {varsIgnorePattern: '^(runTormal|inputQueue)$'},
      ],
    },
  },
  {
    files: ['host/node_io.js'],
    languageOptions: {
      globals: {runTormal: 'readonly', inputQueue: 'readonly'},
    },
  },
  {
    // Loaded into the page by a browser test.
    files: ['tests/policy_probe.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
  {
    // The tests, and the fake document they share.
    files: ['**/*_test.js', 'page/fake_dom.js'],
    languageOptions: {sourceType: 'commonjs', globals: globals.node},
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {globals: everywhere},
  },
];
