// The start-up sequence opens the file named on the command line through here.
export { openManuscriptAt } from './file-actions';
